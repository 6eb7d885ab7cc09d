#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Layout.h"

namespace engine {
class Sprite;
}  // namespace engine

// One card of the memory game: a face from its frame, a back and a back icon,
// flipping with a fake 3-D turn. The engine draws flat, so the card's depth
// (its moves toward the viewer) is shown as a perspective scale about its
// centre.
class Card : public engine::Layout {
public:
    using Callback = std::function<void()>;

    static constexpr float kFlipHalfTime = 0.3f;
    static constexpr float kFlipPerspective = 60.0f;
    static constexpr float kFistShowDepth = 250.0f;
    static constexpr float kZoomDepth = 100.0f;
    static constexpr float kRemoveDepth = 150.0f;
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kZoomHold = 1.0f;

    static Card* create(const std::string& id);
    // The sheet frames of a card: open, close and icon (close and icon used).
    static std::vector<std::string> getTexture();

    std::string getClassName() const override { return "Card"; }

    void setSize(float width, float height);
    void fistShow(float delay);
    void showFont();
    void flipFrontAction(const Callback& callback);
    void flipBackAction(const Callback& callback, float delay);
    void showFrontCard(bool show);
    void zoomIn();
    void remove(const Callback& callback, float delay);
    void removeBackIcon();
    const std::string& getId() const { return cardId; }

    bool isFlippingToFront() const { return isFlippingFront; }
    bool isFlippingToBack() const { return isFlippingBack; }
    engine::Sprite* getFaceSprite() const { return faceSprite; }
    engine::Sprite* getBackSprite() const { return backSprite; }
    engine::Sprite* getBackIcon() const { return backIcon; }

    // Distance toward the viewer, in pixels; 0 is the card's resting plane.
    void setDepth(float depth);
    float getDepth() const { return depth_; }
    // The factor by which the depth enlarges the card.
    float getDepthScale() const;
    // Where the card was put; its drawn place moves with the depth.
    const engine::Vec2& getRestingPosition() const { return restingPosition_; }

    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

protected:
    Card() = default;
    ~Card() override;
    bool initWithId(const std::string& id);

private:
    void turnHalf(engine::Sprite* sprite, float from, float to, bool easeIn);
    void applyDepth();

    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* backSprite = nullptr;
    engine::Sprite* backIcon = nullptr;
    std::string cardId;
    bool isFlippingBack = false;
    bool isFlippingFront = false;
    float depthFactor = 1.0f;
    float depth_ = 0;
    engine::Vec2 restingPosition_;
};
