/*
 * Builds and copies the frame lists that Animate plays. Both kinds of copy go through create(), so
 * they get a list of their own that refers to the same SpriteFrame objects.
 */
#include "core/actions/Animation.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "image/SpriteFrame.h"
#include "image/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return finishCreate(new (std::nothrow) Animation());
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    Animation* animation = create();
    // Null frames are skipped, so they take no time either: three pointers with one null at a
    // delay of 0.5 last 1 s.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerFrame_ = delayPerFrame;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: a missing sprite frame is skipped");
        return;
    }
    frames_.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Animation: picture '%s' not found; frame skipped", file.c_str());
        return;
    }
    // The rectangle starts at zero and has the texture's content size, so the frame covers the
    // whole picture.
    frames_.pushBack(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

float Animation::getDuration() const { return static_cast<float>(frames_.size()) * delayPerFrame_; }

Animation* Animation::clone() const {
    Animation* copy = create(frames_.data(), delayPerFrame_, loops_);
    // create() takes no restore flag, so it has to be copied separately.
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    // Reverse iterators fill a new list, so this animation's own order stays as it is.
    std::vector<SpriteFrame*> frames(frames_.data().rbegin(), frames_.data().rend());
    Animation* copy = create(frames, delayPerFrame_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace engine
