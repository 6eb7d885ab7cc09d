#pragma once

#include "base/Color3B.h"
#include "core/director/TransitionScene.h"

namespace engine {

// Fades the outgoing scene into a colour over the first half, then the colour
// out to the incoming scene over the second half. Only one scene shows at a
// time (the outgoing one first), topped by the colour at getOverlayOpacity().
class TransitionFade : public TransitionScene {
public:
    // Through black.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    const char* getTransitionName() const override { return "fade"; }
    std::string getClassName() const override { return "TransitionFade"; }
    const Color3B& getFadeColor() const { return color_; }
    // 0 at both ends, 255 at the middle.
    uint8_t getOverlayOpacity() const;
    bool isShowingInScene() const { return getProgress() >= 0.5f; }

protected:
    TransitionFade() = default;
    bool isInSceneOnTop() const override { return isShowingInScene(); }

private:
    Color3B color_ = Color3B::BLACK;
};

}  // namespace engine
