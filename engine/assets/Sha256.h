#pragma once

#include <cstddef>
#include <string>

namespace engine {

// SHA-256 through OpenSSL's libcrypto.
class Sha256 {
public:
    // 64 lowercase hex digits, or "" if the digest could not be computed.
    static std::string hex(const void* data, size_t size);
};

}  // namespace engine
