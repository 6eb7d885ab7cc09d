#pragma once

#include <string>

#include "Canvas.h"
#include "GlyphRasterizer.h"

namespace resgen {

// Writes a short name across a placeholder picture so that screenshots say
// which file is where. Only the colour of covered pixels changes, never their
// alpha. Pictures too small for legible text are left as they are.
class LabelPainter {
public:
    static void paint(Canvas& canvas, const std::string& text, Rgba colour, GlyphRasterizer& glyphs);
};

}  // namespace resgen
