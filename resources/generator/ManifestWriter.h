#pragma once

#include <string>

#include "CatalogueEntry.h"

namespace resgen {

// The local manifest of the asset update, in the JSON format of the engine's
// asset manager: "version", "packageUrl", "remoteManifestUrl",
// "remoteVersionUrl" and an empty "assets" object (the shipped tree holds
// nothing the update has to know). The addresses lie under the reserved
// ".invalid" domain unless the entry says otherwise (version=, url=).
class ManifestWriter {
public:
    static constexpr const char* kDefaultUrl = "https://assets.duzorav.invalid/teethgameasset";

    static std::string json(const CatalogueEntry& entry);
};

}  // namespace resgen
