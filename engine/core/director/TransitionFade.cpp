/*
 * Builds a fade and derives the strength of its colour from the progress the base class keeps, so
 * there is no second clock to hold in step.
 */
#include "core/director/TransitionFade.h"

#include <cmath>
#include <new>

#include "base/Create.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return finishCreate(new (std::nothrow) TransitionFade(), [&](TransitionFade* transition) {
        if (!transition->initWithDuration(duration, scene)) return false;
        transition->color_ = color;
        return true;
    });
}

uint8_t TransitionFade::getOverlayOpacity() const {
    const float p = getProgress();
    // Rises to 1 at the middle, then falls: progress 0.48 gives 0.96, and 244.8 rounds to 245.
    const float level = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(level * 255));
}

}  // namespace engine
