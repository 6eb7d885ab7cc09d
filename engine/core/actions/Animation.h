#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/RefVector.h"

namespace engine {

class SpriteFrame;

// A frame animation: sprite frames shown one after the other, each for the
// same delay, the whole run repeated `loops` times. Played by Animate.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of a file as one frame; a missing file is logged and skipped.
    void addSpriteFrameWithFile(const std::string& file);

    const RefVector<SpriteFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerFrame_; }
    void setDelayPerUnit(float delay) { delayPerFrame_ = delay; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Put the sprite's frame from before the animation back when it ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // One loop: frames x delay.
    float getDuration() const;

    Animation* clone() const;
    // The same frames in the opposite order.
    Animation* reversed() const;

private:
    Animation() = default;

    RefVector<SpriteFrame> frames_;
    float delayPerFrame_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
