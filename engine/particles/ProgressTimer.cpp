/*
 * Shows part of a sprite according to a percentage, as a bar or as a clock-like sweep. The visible
 * shape is first built as an outline in the unit square, then cut into a triangle fan whose points
 * are mapped onto the sprite's quad. Midpoint, change rate and percentage are clamped when set,
 * and the geometry relies on those ranges. The outline is worked out anew at each draw.
 */
#include "particles/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/scene/Renderer.h"
#include "core/scene/Sprite.h"

namespace engine {

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Adding 127 rounds to the nearest value: 200 x 200 gives 157, where plain division would give
// 156.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

template <typename T>
T bilinear(const T& bl, const T& br, const T& tl, const T& tr, const Vec2& unit) {
    return (bl * (1 - unit.x) + br * unit.x) * (1 - unit.y) + (tl * (1 - unit.x) + tr * unit.x) * unit.y;
}

// One axis of the bar: extent centred on the midpoint, pushed inside 0..1.
void barSpan(float midpoint, float rate, float fraction, float& low, float& high) {
    // A rate of 0 keeps the full extent at any fraction; a rate of 1 makes it equal to the
    // fraction. With midpoint 0, rate 1 and fraction 0.25, the span -0.125..0.125 is shifted to
    // 0..0.25, so the bar grows from that edge.
    const float half = ((1 - rate) + rate * fraction) / 2;
    low = midpoint - half;
    high = midpoint + half;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    low = std::max(0.0f, low);
}

}  // namespace

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::min(100.0f, std::max(0.0f, percentage)); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { barChangeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y)); }

// --- shape ---

std::vector<Vec2> ProgressTimer::visibleOutline() const {
    const float fraction = percentage_ / 100;
    // Zero has to be caught here, because a bar with change rate 0 on both axes would otherwise
    // show whole at 0 percent.
    if (!sprite_ || fraction <= 0) return {};
    return type_ == Type::BAR ? barOutline(fraction) : radialOutline(fraction);
}

std::vector<Vec2> ProgressTimer::barOutline(float fraction) const {
    float x0, x1, y0, y1;
    barSpan(midpoint_.x, barChangeRate_.x, fraction, x0, x1);
    barSpan(midpoint_.y, barChangeRate_.y, fraction, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Clockwise (or, reversed, counter-clockwise) from straight up.
Vec2 ProgressTimer::radialDirection(float angle) const {
    return Vec2(reverse_ ? -std::sin(angle) : std::sin(angle), std::cos(angle));
}

// The inverse of radialDirection, in 0..2 pi. Passing x before y to atan2 measures from straight
// up; with a centred midpoint and no reversal, corner (1, 1) is at pi/4 and (0, 1) at 7 pi/4.
float ProgressTimer::clockAngleOf(const Vec2& point) const {
    const Vec2 d = point - midpoint_;
    float angle = std::atan2(reverse_ ? -d.x : d.x, d.y);
    if (angle < 0) angle += TWO_PI;
    return angle;
}

// Where a ray from the midpoint leaves the unit square.
Vec2 ProgressTimer::boundaryHit(const Vec2& direction) const {
    float t = 2;  // longer than any way out of the square
    // The nearest edge ahead wins. Components close to zero are skipped to avoid dividing by them.
    // From (0.5, 0.5) at 45 degrees both distances are about 0.707, which hits (1, 1).
    if (direction.x > 1e-6f) t = std::min(t, (1 - midpoint_.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -midpoint_.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1 - midpoint_.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -midpoint_.y / direction.y);
    return midpoint_ + direction * t;
}

std::vector<Vec2> ProgressTimer::radialOutline(float fraction) const {
    // At a full turn the first and last rays coincide, so the whole square is returned directly.
    if (fraction >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float sweep = fraction * TWO_PI;
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const float angle = clockAngleOf(corner);
        // Corners exactly on the first or last ray are left out, since boundaryHit supplies those
        // points. A corner that is the midpoint itself has no direction.
        if (corner != midpoint_ && angle > 0 && angle < sweep) corners.emplace_back(angle, corner);
    }
    // Sweep order keeps the outline from crossing itself. At 25 percent with a centred midpoint it
    // is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> outline{midpoint_, boundaryHit(radialDirection(0))};
    for (const auto& corner : corners) outline.push_back(corner.second);
    outline.push_back(boundaryHit(radialDirection(sweep)));
    return outline;
}

// --- vertices ---

QuadVertex ProgressTimer::vertexAt(const Vec2& unit) const {
    const Quad& q = sprite_->getQuad();
    QuadVertex v;
    v.position = bilinear(q.bl.position, q.br.position, q.tl.position, q.tr.position, unit);
    v.texCoords = bilinear(q.bl.texCoords, q.br.texCoords, q.tl.texCoords, q.tr.texCoords, unit);
    const Color3B& tint = getDisplayedColor();
    const Color4B& own = q.bl.color;
    v.color = Color4B(multiply(own.r, tint.r), multiply(own.g, tint.g), multiply(own.b, tint.b),
                      multiply(own.a, getDisplayedOpacity()));
    return v;
}

std::vector<QuadVertex> ProgressTimer::getVisibleTriangles() const {
    const std::vector<Vec2> outline = visibleOutline();
    std::vector<QuadVertex> triangles;
    // A fan around the first point, which in radial mode is the midpoint: n points give n - 2
    // triangles, so 4 points give 6 vertices. Writing i + 1 < size avoids unsigned underflow on an
    // empty outline.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.push_back(vertexAt(outline[0]));
        triangles.push_back(vertexAt(outline[i]));
        triangles.push_back(vertexAt(outline[i + 1]));
    }
    return triangles;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const std::vector<QuadVertex> triangles = getVisibleTriangles();
    // This return also covers a missing sprite, which is dereferenced below.
    if (triangles.empty()) return;
    renderer.drawTriangles(sprite_->getTexture(), triangles.data(), triangles.size(), nodeToWorld,
                           sprite_->getBlendFunc(), getGlobalZOrder());
}

}  // namespace engine
