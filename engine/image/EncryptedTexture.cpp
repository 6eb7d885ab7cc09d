/*
 * Packs a picture into a compressed, optionally sealed container and unpacks it again. encode puts
 * a small header before the pixels, compresses the result and then seals it; decode goes the other
 * way and checks each layer before it opens the next. Both directions share runGcm, which seals or
 * opens depending on a flag. The game's key sits in one process-wide store behind a mutex, and the
 * decode without a key argument copies it out first, so the work itself runs without the lock.
 */
#include "image/EncryptedTexture.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "base/Log.h"
#include "image/Image.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

constexpr unsigned char kMagic[4] = {'C', 'C', 'Z', '!'};
constexpr unsigned char kPayloadMagic[4] = {'R', 'G', 'B', 'A'};
constexpr unsigned char kVersion = 1;
constexpr unsigned char kZlib = 1;
constexpr unsigned char kFlagEncrypted = 1;
constexpr size_t kNonceOffset = 12;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagOffset = 24;
constexpr size_t kTagSize = 16;
constexpr size_t kHeaderSize = 40;
// Bytes 0..23 are authenticated but not encrypted; the tag after them is left out because it is
// known only once sealing is done.
constexpr size_t kAuthenticatedHeader = kTagOffset;  // magic .. nonce
constexpr size_t kPayloadHeader = 12;
constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kMaxPayload = 256u << 20;  // a texture of 8192 x 8192

struct KeyStore {
    std::mutex mutex;
    EncryptedTexture::Key key{};
};

KeyStore& keyStore() {
    static KeyStore* store = new KeyStore;  // may be read by decoders during exit
    return *store;
}

uint32_t readU32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Most significant byte first, the inverse of readU32: 258 appends 0, 0, 1, 2. The counter is
// signed so that the loop can end at -8.
void appendU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

std::array<unsigned char, 16> keyBytes(const EncryptedTexture::Key& key) {
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < 4; ++i)
        for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<unsigned char>(key[i] >> (24 - 8 * b));
    return bytes;
}

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// AES-128-GCM over `body` in place. Sealing writes `tag`; opening checks it.
bool runGcm(bool seal, const EncryptedTexture::Key& key, const unsigned char* nonce, const unsigned char* aad,
            size_t aadSize, std::vector<unsigned char>& body, unsigned char* tag) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    std::array<unsigned char, 16> k = keyBytes(key);
    int n = 0;
    // The order matters to OpenSSL: choose the cipher, set the nonce length, and only then give
    // key and nonce. The last call has no output buffer, which makes its input associated data; it
    // must come before the body.
    bool ok = EVP_CipherInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr, seal ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
              EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, k.data(), nonce, seal ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx.get(), nullptr, &n, aad, static_cast<int>(aadSize)) == 1;
    // Output goes to a separate buffer, so on failure the caller's body is unchanged and bytes
    // that did not pass the tag check are not handed out.
    std::vector<unsigned char> out(body.size() + 16);
    int written = 0;
    if (ok && !body.empty())
        ok = EVP_CipherUpdate(ctx.get(), out.data(), &written, body.data(), static_cast<int>(body.size())) == 1;
    // When opening, the expected tag must be in place before the final call, since that call
    // compares it; when sealing, the tag can be read only after it.
    if (ok && !seal) ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1;
    int tail = 0;
    if (ok) ok = EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) == 1;
    if (ok && seal) ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
    // Wipes the local key copy ahead of the early return, so that it goes on success and failure
    // alike.
    OPENSSL_cleanse(k.data(), k.size());
    if (!ok) return false;
    out.resize(static_cast<size_t>(written + tail));
    body.swap(out);
    return true;
}

// Deterministic nonce: a keyed hash of the compressed payload, so equal
// inputs give equal files while different pictures never share a nonce.
std::array<unsigned char, kNonceSize> deriveNonce(const EncryptedTexture::Key& key,
                                                  const std::vector<unsigned char>& compressed) {
    std::array<unsigned char, 16> k = keyBytes(key);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    HMAC(EVP_sha256(), k.data(), static_cast<int>(k.size()), compressed.data(), compressed.size(), digest,
         &digestSize);
    OPENSSL_cleanse(k.data(), k.size());
    std::array<unsigned char, kNonceSize> nonce{};
    std::memcpy(nonce.data(), digest, kNonceSize);
    return nonce;
}

std::vector<unsigned char> buildPayload(const Image& image) {
    std::vector<unsigned char> payload(kPayloadMagic, kPayloadMagic + 4);
    appendU32(payload, static_cast<uint32_t>(image.getWidth()));
    appendU32(payload, static_cast<uint32_t>(image.getHeight()));
    payload.insert(payload.end(), image.getPixels().begin(), image.getPixels().end());
    return payload;
}

bool readPayload(const std::vector<unsigned char>& payload, Image& image, std::string& error) {
    if (payload.size() < kPayloadHeader || std::memcmp(payload.data(), kPayloadMagic, 4) != 0) {
        error = "texture payload is not RGBA8888";
        return false;
    }
    uint32_t width = readU32(payload.data() + 4);
    uint32_t height = readU32(payload.data() + 8);
    // The side limits are tested before the product, which is then at most 16384 * 16384 * 4
    // bytes, 1 GiB. The length test above keeps the subtraction from wrapping.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        payload.size() - kPayloadHeader != size_t(width) * height * 4) {
        error = "texture payload size does not match its pixels";
        return false;
    }
    std::vector<unsigned char> pixels(payload.begin() + kPayloadHeader, payload.end());
    image.setPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels), true,
                    Image::Format::EncryptedTexture);
    return true;
}

}  // namespace

void EncryptedTexture::setEncryptionKeyPart(int index, uint32_t value) {
    if (index < 0 || index > 3) {
        log("EncryptedTexture: key part index %d out of range 0..3", index);
        return;
    }
    // Each part is set under its own lock, so a decode that starts between two calls reads a mix
    // of old and new parts; setEncryptionKey replaces all four under a single lock.
    std::lock_guard<std::mutex> lock(keyStore().mutex);
    keyStore().key[static_cast<size_t>(index)] = value;
}

void EncryptedTexture::setEncryptionKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3) {
    std::lock_guard<std::mutex> lock(keyStore().mutex);
    keyStore().key = {part0, part1, part2, part3};
}

void EncryptedTexture::clearEncryptionKey() { setEncryptionKey(0, 0, 0, 0); }

EncryptedTexture::Key EncryptedTexture::currentKey() {
    std::lock_guard<std::mutex> lock(keyStore().mutex);
    return keyStore().key;
}

bool EncryptedTexture::isContainer(const unsigned char* data, size_t length) {
    return data && length >= 4 && std::memcmp(data, kMagic, 4) == 0;
}

bool EncryptedTexture::decode(const unsigned char* data, size_t length, Image& image, std::string& error) {
    return decode(data, length, currentKey(), image, error);
}

bool EncryptedTexture::decode(const unsigned char* data, size_t length, const Key& key, Image& image,
                              std::string& error) {
    if (!isContainer(data, length) || length < kHeaderSize) {
        error = "not an encrypted texture container";
        return false;
    }
    // Flag values 0 and 1 pass; a byte with any higher bit set is refused, because decode has no
    // handling for it.
    if (data[4] != kVersion || data[5] != kZlib || (data[6] & ~kFlagEncrypted) != 0) {
        error = "unsupported texture container version or flags";
        return false;
    }
    // Bounded here because it sets the size of the buffer allocated below.
    uint32_t payloadSize = readU32(data + 8);
    if (payloadSize < kPayloadHeader || payloadSize > kMaxPayload) {
        error = "texture container declares an impossible size";
        return false;
    }
    std::vector<unsigned char> body(data + kHeaderSize, data + length);
    // The tag is copied since runGcm takes a writable pointer, which sealing needs. For an
    // unencrypted body the nonce and tag fields are not looked at.
    if (data[6] & kFlagEncrypted) {
        unsigned char tag[kTagSize];
        std::memcpy(tag, data + kTagOffset, kTagSize);
        if (!runGcm(false, key, data + kNonceOffset, data, kAuthenticatedHeader, body, tag)) {
            error = "texture cannot be decrypted (wrong key or damaged file)";
            return false;
        }
    }
    std::vector<unsigned char> payload(payloadSize);
    // Holds the buffer's capacity going in and the bytes produced coming out. A stream longer than
    // declared makes uncompress fail, and a shorter one is caught by the comparison.
    uLongf size = payloadSize;
    if (uncompress(payload.data(), &size, body.data(), static_cast<uLong>(body.size())) != Z_OK ||
        size != payloadSize) {
        error = "texture data does not decompress";
        return false;
    }
    return readPayload(payload, image, error);
}

std::vector<unsigned char> EncryptedTexture::encode(const Image& image, const Key& key, bool encrypt) {
    if (image.isEmpty()) return {};
    std::vector<unsigned char> payload = buildPayload(image);
    // The worst case for this input, so compression cannot run out of room; compress2 then
    // overwrites it with the real length.
    uLongf compressedSize = compressBound(static_cast<uLong>(payload.size()));
    std::vector<unsigned char> body(compressedSize);
    if (compress2(body.data(), &compressedSize, payload.data(), static_cast<uLong>(payload.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    body.resize(compressedSize);

    std::vector<unsigned char> out(kMagic, kMagic + 4);
    out.insert(out.end(), {kVersion, kZlib, static_cast<unsigned char>(encrypt ? kFlagEncrypted : 0), 0});
    appendU32(out, static_cast<uint32_t>(payload.size()));
    std::array<unsigned char, kNonceSize> nonce{};
    // Taken from the body while it is only compressed: the nonce has to exist before sealing and
    // be part of the authenticated header.
    if (encrypt) nonce = deriveNonce(key, body);
    out.insert(out.end(), nonce.begin(), nonce.end());
    unsigned char tag[kTagSize] = {};
    // At this point out holds exactly the 24 authenticated bytes; the tag and the sealed body are
    // appended afterwards.
    if (encrypt && !runGcm(true, key, nonce.data(), out.data(), kAuthenticatedHeader, body, tag)) return {};
    out.insert(out.end(), tag, tag + kTagSize);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool EncryptedTexture::writeToFile(const Image& image, const Key& key, const std::string& path) {
    std::vector<unsigned char> bytes = encode(image, key);
    if (bytes.empty()) {
        log("EncryptedTexture: cannot encode \"%s\"", path.c_str());
        return false;
    }
    if (FileUtils::getInstance()->writeDataToFile(bytes, path)) return true;
    log("EncryptedTexture: cannot write \"%s\"", path.c_str());
    return false;
}

}  // namespace engine
