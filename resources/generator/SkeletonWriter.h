#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "CatalogueEntry.h"
#include "GlyphRasterizer.h"
#include "OutputFolder.h"

namespace resgen {

// A skeleton file (the JSON subset the engine's skeleton reader documents),
// its ".atlas" and the atlas page picture. The figure is one region, or a
// body and a head for a standing character (taller than wide, feet at the
// origin), sized to the catalogue's bounding box; every animation gently turns
// one bone and lasts the seconds given, so durations read back exactly. Each
// extra skin swaps the main region for one of its own colour.
class SkeletonWriter {
public:
    struct Spec {
        std::string jsonPath;
        std::string atlasPath;
        int width = 0;
        int height = 0;
        bool feetAtOrigin = false;
        std::vector<std::pair<std::string, double>> animations;
        std::vector<std::string> skins;  // besides "default"
        std::vector<std::string> bones;  // extra bones under the root
        std::vector<std::string> events;
        Rgba colour;
    };

    static bool fromEntry(const CatalogueEntry& entry, Spec& spec, std::string& error);
    static bool write(const Spec& spec, GlyphRasterizer& glyphs, OutputFolder& out, std::string& error);
};

}  // namespace resgen
