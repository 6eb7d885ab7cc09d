#pragma once

#include <string>

#include "Canvas.h"

namespace resgen {

enum class Shape { Rounded, Rect, Ellipse, Ring, Tooth, Blank };

// Fills a whole canvas with one placeholder shape: the fill colour inside, a
// darker outline along the edge, transparent outside (so pictures have real
// alpha: a rounded button has clear corners, a ring a clear middle). Edges are
// smoothed by sampling each pixel four times.
class ShapePainter {
public:
    // "rounded", "rect", "ellipse", "ring", "tooth", "blank"; false otherwise.
    static bool parse(const std::string& name, Shape& shape);
    static void paint(Canvas& canvas, Shape shape, Rgba fill);
    // Whether the point (in pixels, origin top left) lies inside the shape of a
    // width x height picture.
    static bool inside(Shape shape, float x, float y, int width, int height);

private:
    static float coverage(Shape shape, int x, int y, int width, int height, float inset);
};

}  // namespace resgen
