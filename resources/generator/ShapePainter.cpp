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

// Within half a thickness (vertically) of a parabola through the two ends at
// endY and the middle at middleY; the ends keep a margin of a twentieth.
bool onWire(float x, float y, float w, float endY, float middleY, float thickness) {
    const float margin = w / 20;
    if (x < margin || x > w - margin) return false;
    const float t = (x - w / 2) / (w / 2 - margin);
    const float curve = middleY + (endY - middleY) * t * t;
    return std::fabs(y - curve) <= thickness / 2;
}

// The handle runs up the middle into a head across the whole width below the
// top quarter, with four bristle tufts standing on it; the paste laid along
// the tufts' tops shows above, between and beside them.
bool inBrush(float x, float y, float w, float h) {
    const bool handle = inRoundedRect(x, y, w * 0.38f, h * 0.4f, w * 0.62f, h * 0.98f, w * 0.1f);
    const bool head = inRoundedRect(x, y, w * 0.08f, h * 0.25f, w * 0.92f, h * 0.45f, w * 0.1f);
    bool tuft = false;
    for (int i = 0; i < 4; ++i) {
        const float left = w * (0.1f + 0.21f * i);
        tuft = tuft || inRoundedRect(x, y, left, h * 0.19f, left + w * 0.14f, h * 0.26f, w * 0.04f);
    }
    return handle || head || tuft;
}

// The body fills the middle three fifths of the width and the top seven
// eighths; the tail points down-left from its lower left corner.
bool inBubble(float x, float y, float w, float h) {
    const float left = w * 0.2f, right = w * 0.8f, bottom = h * 0.88f;
    if (inRoundedRect(x, y, left, 0, right, bottom, std::min(right - left, bottom) * 0.2f)) return true;
    if (y < bottom - 2 || y > h) return false;
    // A triangle from (left + 6%, bottom) .. (left + 18%, bottom) to (left + 1%, h).
    const float t = (y - (bottom - 2)) / (h - bottom + 2);
    const float from = left + w * (0.06f - 0.05f * t);
    const float to = left + w * (0.18f - 0.17f * t);
    return x >= from && x <= to;
}

}  // namespace

bool ShapePainter::parse(const std::string& name, Shape& shape) {
    if (name == "rounded") shape = Shape::Rounded;
    else if (name == "rect") shape = Shape::Rect;
    else if (name == "ellipse") shape = Shape::Ellipse;
    else if (name == "ring") shape = Shape::Ring;
    else if (name == "tooth") shape = Shape::Tooth;
    else if (name == "blank") shape = Shape::Blank;
    else if (name == "ground") shape = Shape::Ground;
    else if (name == "frame") shape = Shape::Frame;
    else if (name == "wiredown") shape = Shape::WireDown;
    else if (name == "wireup") shape = Shape::WireUp;
    else if (name == "brush") shape = Shape::Brush;
    else if (name == "bubble") shape = Shape::Bubble;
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
    case Shape::Ground: {
        // Rolling hills over the top sixth; solid below.
        const float top = h * (0.1f + 0.08f * std::sin(x / w * 6.2831853f * 3));
        return x >= 0 && x <= w && y >= top && y <= h;
    }
    case Shape::Frame: {
        // The window keeps a sixth of the height above and below and a twelfth
        // of the width at the sides.
        const bool outer = inRoundedRect(x, y, 0, 0, w, h, small * 0.08f);
        const bool window = inRoundedRect(x, y, w / 12, h / 6, w - w / 12, h - h / 6, small * 0.04f);
        return outer && !window;
    }
    case Shape::WireDown:
        return onWire(x, y, w, h * 0.3f, h * 0.75f, std::max(h * 0.06f, 3.0f));
    case Shape::WireUp:
        return onWire(x, y, w, h * 0.7f, h * 0.25f, std::max(h * 0.06f, 3.0f));
    case Shape::Brush:
        return inBrush(x, y, w, h);
    case Shape::Bubble:
        return inBubble(x, y, w, h);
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
    // A ground strip is tiled side by side: no edge where two meet.
    bool drawOutline = std::min(width, height) >= 12 && shape != Shape::Rect && shape != Shape::Ground;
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
