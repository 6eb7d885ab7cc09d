#pragma once

#include <string>

#include "Canvas.h"
#include "CatalogueEntry.h"
#include "GlyphRasterizer.h"
#include "ShapePainter.h"

namespace resgen {

// How a picture or sheet frame of the catalogue looks: its size, shape and
// colour (attributes shape=, color=, alpha=; the colour defaults to one
// derived from the path) and the name written on it.
struct Placeholder {
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rounded;
    Rgba fill;
    std::string label;

    static bool fromEntry(const CatalogueEntry& entry, Placeholder& placeholder, std::string& error);
    Canvas draw(GlyphRasterizer& glyphs) const;
};

}  // namespace resgen
