/*
 * Plays an Animation by turning progress into a frame index and setting that frame on the sprite.
 * The start looks up the sprite and keeps its frame, update() changes the picture only when the
 * index changes, and stop() may put the old frame back.
 */
#include "core/actions/Animate.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "image/SpriteFrame.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation; playing an empty one");
        animation = Animation::create();
    }
    return finishCreate(new (std::nothrow) Animate(), [&](Animate* action) {
        action->animation_ = animation;
        // With 0 loops the duration is 0, so the first step goes straight to the last frame.
        return action->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    });
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target '%s' is no sprite; nothing to animate", target->getName().c_str());
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shownAny_ = false;
}

size_t Animate::frameIndexAt(float t) const {
    const size_t count = animation_->getFrames().size();
    const double delay = animation_->getDelayPerUnit();
    if (count == 0) return 0;
    // The end needs its own case: the remainder below would wrap it to frame 0. The delay test
    // avoids a division by zero.
    if (t >= 1.0f || delay <= 0) return count - 1;
    const double time = t * static_cast<double>(getDuration()) + TIME_TOLERANCE;
    // With 4 frames, a delay of 0.25 and 2 loops (2 s), t = 0.7 is 1.4 s: 1.4 / 0.25 gives 5, and
    // 5 % 4 shows frame 1 of the second loop.
    return static_cast<size_t>(std::floor(time / delay)) % count;
}

void Animate::update(float t) {
    if (!target_ || !sprite_ || animation_->getFrames().empty()) return;
    const size_t index = frameIndexAt(t);
    if (shownAny_ && index == shownIndex_) return;
    shownAny_ = true;
    shownIndex_ = index;
    sprite_->setSpriteFrame(animation_->getFrames().at(index));
}

void Animate::stop() {
    // Must come before the base stop(), which clears target_.
    if (target_ && sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) {
        sprite_->setSpriteFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const { return create(animation_->reversed()); }

}  // namespace engine
