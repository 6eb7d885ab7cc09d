#pragma once

#include <map>
#include <string>
#include <vector>

#include "assets/ManifestAsset.h"

namespace engine {

// The JSON description of a set of downloadable assets (format in README.md).
// A version file is a manifest without "assets".
//
// Entries the storage folder must never get are left out and listed in
// getRefusedAssets(): a path PathGuard refuses (absolute, "..", backslash,
// NUL), and archives ("compressed": true), which are never unpacked.
class Manifest {
public:
    struct Refused {
        std::string path;
        bool compressed;  // refused as an archive, not for its path
        std::string reason;
    };

    // False (with the reason in error) when the text is not a manifest.
    bool parse(const std::string& json, std::string* error = nullptr);
    bool isLoaded() const { return loaded_; }

    const std::string& getVersion() const { return version_; }
    const std::string& getPackageUrl() const { return packageUrl_; }
    const std::string& getRemoteManifestUrl() const { return remoteManifestUrl_; }
    const std::string& getRemoteVersionUrl() const { return remoteVersionUrl_; }
    const std::map<std::string, ManifestAsset>& getAssets() const { return assets_; }
    const std::vector<Refused>& getRefusedAssets() const { return refused_; }
    // The download address of an asset: the package URL joined with its path.
    std::string urlFor(const ManifestAsset& asset) const;

    // Assets of this manifest that are new or differ from the older one.
    std::vector<ManifestAsset> changedSince(const Manifest& older) const;
    // Moves an asset to the refused ones (the updater's own reasons).
    void refuse(const std::string& path, const std::string& reason);

    // Dotted versions compared part by part, numerically where both parts are
    // numbers ("1.10" > "1.9", "1.0" == "1.0.0"). Negative, 0 or positive.
    static int compareVersions(const std::string& a, const std::string& b);

private:
    bool fail(std::string* error, const std::string& reason);

    bool loaded_ = false;
    std::string version_;
    std::string packageUrl_;
    std::string remoteManifestUrl_;
    std::string remoteVersionUrl_;
    std::map<std::string, ManifestAsset> assets_;
    std::vector<Refused> refused_;
};

}  // namespace engine
