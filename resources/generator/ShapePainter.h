#pragma once

#include <string>

#include "Canvas.h"

namespace resgen {

// Besides the plain shapes, a few that scenes' layouts need: a ground strip
// with a rolling top edge and clear sky above it, a frame round a clear
// window, a thin wire bent down (lower arch) or up (upper arch), a brush whose
// head leaves room for the paste behind it, and a speech bubble whose body
// stands clear of its left margin.
enum class Shape { Rounded, Rect, Ellipse, Ring, Tooth, Blank, Ground, Frame, WireDown, WireUp, Brush, Bubble };

// Fills a whole canvas with one placeholder shape: the fill colour inside, a
// darker outline along the edge, transparent outside (so pictures have real
// alpha: a rounded button has clear corners, a ring a clear middle). Edges are
// smoothed by sampling each pixel four times.
class ShapePainter {
public:
    // "rounded", "rect", "ellipse", "ring", "tooth", "blank", "ground", "frame",
    // "wiredown", "wireup", "brush", "bubble"; false otherwise.
    static bool parse(const std::string& name, Shape& shape);
    static void paint(Canvas& canvas, Shape shape, Rgba fill);
    // Whether the point (in pixels, origin top left) lies inside the shape of a
    // width x height picture.
    static bool inside(Shape shape, float x, float y, int width, int height);

private:
    static float coverage(Shape shape, int x, int y, int width, int height, float inset);
};

}  // namespace resgen
