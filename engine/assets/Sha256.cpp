/*
 * Computes the digest in one call to OpenSSL and spells its bytes out as lowercase hex.
 */
#include "assets/Sha256.h"

#include <openssl/evp.h>

namespace engine {

std::string Sha256::hex(const void* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1) return "";
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xa5 becomes "a5".
        text.push_back(digits[digest[i] >> 4]);
        text.push_back(digits[digest[i] & 0x0f]);
    }
    return text;
}

}  // namespace engine
