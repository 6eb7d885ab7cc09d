#pragma once

#include <string>
#include <vector>

#include "core/actions/PercentageTarget.h"
#include "base/RefPtr.h"
#include "core/scene/Node.h"
#include "core/scene/Quad.h"

namespace engine {

class Sprite;

// Shows part of a sprite's picture according to a percentage (0..100), so
// that progress actions (ProgressTo, ProgressFromTo) can fill it over time.
//
// Shapes are worked out on the sprite's quad mapped to the unit square
// (0, 0) bottom-left to (1, 1) top-right:
// - BAR: a box that, along each axis, is (1 - rate) + rate x fraction long,
//   centred on the midpoint and pushed back inside the square. Midpoint
//   (0, 0) with rate (0, 1) fills from the bottom up, with rate (1, 0) from
//   the left; rate (1, 1) grows from the midpoint both ways.
// - RADIAL: the slice swept clockwise (counter-clockwise when reversed) from
//   straight up around the midpoint, fraction x 360 degrees wide.
//
// The timer takes the sprite's content size and draws with its texture and
// blend function, tinted by its own displayed colour and opacity times the
// sprite's. The sprite is not a child: it is only the picture.
class ProgressTimer : public Node, public PercentageTarget {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    std::string getClassName() const override { return "ProgressTimer"; }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    // Clamped to the unit square.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Each component clamped to 0..1.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial only: sweep counter-clockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The picture; nullptr shows nothing.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // The visible part as triangles (three vertices each) in the timer's own
    // space; empty at 0 %.
    std::vector<QuadVertex> getVisibleTriangles() const;

    ~ProgressTimer() override;  // out of line, as the constructor: Sprite is only declared here
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer();

private:
    // Polygon outline in the unit square; a fan from its first point.
    std::vector<Vec2> visibleOutline() const;
    std::vector<Vec2> barOutline(float fraction) const;
    std::vector<Vec2> radialOutline(float fraction) const;
    Vec2 radialDirection(float angle) const;
    float clockAngleOf(const Vec2& point) const;
    Vec2 boundaryHit(const Vec2& direction) const;
    QuadVertex vertexAt(const Vec2& unit) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
