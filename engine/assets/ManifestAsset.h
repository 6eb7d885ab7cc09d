#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One downloadable file of a manifest: where it goes under the storage
// folder, and what it must be.
struct ManifestAsset {
    std::string path;
    uint64_t size = 0;
    std::string sha256;  // 64 lowercase hex digits

    bool sameContentAs(const ManifestAsset& other) const {
        return size == other.size && sha256 == other.sha256;
    }
};

}  // namespace engine
