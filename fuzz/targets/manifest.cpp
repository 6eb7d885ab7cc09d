// The asset update's manifest and version file, as a server sends them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "assets/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Manifest manifest, older;
    std::string error;
    if (manifest.parse(std::string(reinterpret_cast<const char*>(data), size), &error)) {
        // A fixed older manifest with one asset, a.txt, gives changedSince() something to compare
        // with. The 64 zeros have the length of a SHA-256 in hex, and are spliced in between the
        // two string pieces.
        older.parse(R"({"version":"1.0","assets":{"a.txt":{"size":1,"sha256":")" + std::string(64, '0') + "\"}}}");
        for (const auto& asset : manifest.changedSince(older)) manifest.urlFor(asset);
        engine::Manifest::compareVersions(manifest.getVersion(), older.getVersion());
    }
    return 0;
}
