#pragma once

#include <string>

#include "Canvas.h"

namespace resgen {

// Colours of the placeholders: each file gets its own, derived from its path,
// so that neighbouring pictures stay apart in screenshots.
class Palette {
public:
    static Rgba forPath(const std::string& path);
    // "RRGGBB" (hex). False when the text is not that.
    static bool parse(const std::string& text, Rgba& colour);
    // A darker shade for outlines.
    static Rgba darker(Rgba colour);
    // Black or white, whichever reads better on the colour.
    static Rgba contrasting(Rgba colour);
};

}  // namespace resgen
