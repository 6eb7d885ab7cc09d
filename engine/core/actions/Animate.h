#pragma once

#include "core/actions/ActionInterval.h"
#include "core/actions/Animation.h"
#include "base/RefPtr.h"

namespace engine {

class Sprite;
class SpriteFrame;

// Plays an Animation on a sprite: frame i of a loop is shown from time
// i x delay (within TIME_TOLERANCE) until the next frame's time; the last
// frame stays at the end. A target that is no Sprite is logged and left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown at progress t.
    size_t frameIndexAt(float t) const;

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    size_t shownIndex_ = 0;
    bool shownAny_ = false;
};

}  // namespace engine
