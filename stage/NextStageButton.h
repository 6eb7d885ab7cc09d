#pragma once

#include <functional>

#include "base/Vec2.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

// The forward button that appears when a stage is done: it pops up at the
// window centre, slides to a spinning, sparkling marker at its final place
// and then runs the scene's arrival step. Its first tap runs the scene's tap
// step (which requests the interstitial); later taps do nothing. The
// interstitial's continuation runs only after that tap and only once.
//
// How a scene uses it:
//
//   next_.create(this, topRight, menuZ + 1, [] { MivoManager::getInstance()->showInterstitial("..."); });
//   void onAdmobInterstitialEvent(EventCustom*) override {
//       next_.onInterstitial(this, [this] { goToNextScene(); });
//   }
class NextStageButton {
public:
    static constexpr int kButtonZ = 900;
    static constexpr float kPopDelay = 0.4f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kArriveDelay = 0.4f;
    static constexpr float kContinueDelay = 0.5f;

    void create(engine::Node* scene, const engine::Vec2& place, int markerZ, std::function<void()> onTap,
                std::function<void()> onArrive = nullptr);
    // The interstitial closed (or none was shown): 0.5 s later the step runs,
    // when the button was tapped and the step has not run yet.
    void onInterstitial(engine::Node* scene, std::function<void()> step);

    bool isTapped() const { return tapped_; }
    engine::Button* getButton() const { return button_; }
    engine::Sprite* getMarker() const { return marker_; }

private:
    void tap();

    engine::Button* button_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    std::function<void()> on_tap_;
    bool tapped_ = false;
    bool continuing_ = false;
};
