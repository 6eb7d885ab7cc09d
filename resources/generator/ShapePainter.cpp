#include "ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace resgen {

namespace {

bool inEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return false;
    float dx = (x - cx) / rx;
    float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

bool inRoundedRect(float x, float y, float left, float top, float right, float bottom, float radius) {
    if (x < left || x > right || y < top || y > bottom) return false;
    float cx = std::clamp(x, left + radius, right - radius);
    float cy = std::clamp(y, top + radius, bottom - radius);
    float dx = x - cx;
    float dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

bool ShapePainter::parse(const std::string& name, Shape& shape) {
    if (name == "rounded") shape = Shape::Rounded;
    else if (name == "rect") shape = Shape::Rect;
    else if (name == "ellipse") shape = Shape::Ellipse;
    else if (name == "ring") shape = Shape::Ring;
    else if (name == "tooth") shape = Shape::Tooth;
    else if (name == "blank") shape = Shape::Blank;
    else return false;
    return true;
}

bool ShapePainter::inside(Shape shape, float x, float y, int width, int height) {
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    float small = std::min(w, h);
    switch (shape) {
    case Shape::Blank:
        return false;
    case Shape::Rect:
        return x >= 0 && y >= 0 && x <= w && y <= h;
    case Shape::Rounded:
        return inRoundedRect(x, y, 0, 0, w, h, small < 8 ? 0 : small * 0.2f);
    case Shape::Ellipse:
        return inEllipse(x, y, w / 2, h / 2, w / 2, h / 2);
    case Shape::Ring: {
        float thickness = std::max(small * 0.16f, 1.5f);
        return inEllipse(x, y, w / 2, h / 2, w / 2, h / 2) &&
               !inEllipse(x, y, w / 2, h / 2, w / 2 - thickness, h / 2 - thickness);
    }
    case Shape::Tooth: {
        // A crown over two roots.
        bool crown = inRoundedRect(x, y, 0, 0, w, h * 0.66f, small * 0.32f);
        bool leftRoot = y > h * 0.4f && inEllipse(x, y, w * 0.27f, h * 0.6f, w * 0.23f, h * 0.4f);
        bool rightRoot = y > h * 0.4f && inEllipse(x, y, w * 0.73f, h * 0.6f, w * 0.23f, h * 0.4f);
        return crown || leftRoot || rightRoot;
    }
    }
    return false;
}

float ShapePainter::coverage(Shape shape, int x, int y, int width, int height, float inset) {
    static const float offsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    int hits = 0;
    for (const auto& offset : offsets) {
        float px = x + offset[0];
        float py = y + offset[1];
        if (inset <= 0) {
            hits += inside(shape, px, py, width, height);
        } else {
            // Inside the inset area: every point `inset` away is inside too.
            hits += inside(shape, px - inset, py, width, height) && inside(shape, px + inset, py, width, height) &&
                    inside(shape, px, py - inset, width, height) && inside(shape, px, py + inset, width, height);
        }
    }
    return hits / 4.0f;
}

void ShapePainter::paint(Canvas& canvas, Shape shape, Rgba fill) {
    int width = canvas.width();
    int height = canvas.height();
    float outline = std::clamp(std::min(width, height) / 30.0f, 1.0f, 4.0f);
    bool drawOutline = std::min(width, height) >= 12 && shape != Shape::Rect;
    Rgba edge = Palette::darker(fill);
    float margin = (drawOutline ? outline : 0) + 1.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Well inside: no sampling needed.
            float cx = x + 0.5f;
            float cy = y + 0.5f;
            if (inside(shape, cx, cy, width, height) && inside(shape, cx - margin, cy, width, height) &&
                inside(shape, cx + margin, cy, width, height) &&
                inside(shape, cx, cy - margin, width, height) && inside(shape, cx, cy + margin, width, height)) {
                canvas.set(x, y, fill);
                continue;
            }
            float outer = coverage(shape, x, y, width, height, 0);
            if (outer <= 0) continue;
            Rgba colour = fill;
            if (drawOutline) {
                float inner = coverage(shape, x, y, width, height, outline);
                float t = 1 - inner;
                colour.r = static_cast<uint8_t>(fill.r + (edge.r - fill.r) * t);
                colour.g = static_cast<uint8_t>(fill.g + (edge.g - fill.g) * t);
                colour.b = static_cast<uint8_t>(fill.b + (edge.b - fill.b) * t);
            }
            colour.a = static_cast<uint8_t>(std::lround(fill.a * outer));
            canvas.set(x, y, colour);
        }
    }
}

}  // namespace resgen
