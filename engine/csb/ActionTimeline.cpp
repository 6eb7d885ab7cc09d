/*
 * Moves a fractional frame position along a range and applies keyframe tracks to nodes at that
 * position. Starting the action on a node resolves each track's node name into boundNodes_, which
 * runs parallel to tracks_; the goto and play calls set the range and position, and step advances
 * them, lets passEnd wrap or stop, applies the tracks and lastly calls the last-frame callback.
 * Playing may be requested before or after the action is started, since applyTracks does nothing
 * while no nodes are bound.
 */
#include "csb/ActionTimeline.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

namespace {

// Frame positions this close to a whole frame are that frame (0.02 s steps
// are not exact in binary, and a key must apply on its own frame).
constexpr double kFrameTolerance = 1e-4;

Node* findInSubtree(Node* node, const std::string& name) {
    return node->getName() == name ? node : node->findChildByNameRecursive(name);
}

}  // namespace

ActionTimeline* ActionTimeline::create() {
    return finishCreate(new (std::nothrow) ActionTimeline());
}

// An info with a known name replaces the old one in place, so names stay unique and findAnimation
// has one match at most.
void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
    for (AnimationInfo& existing : animations_) {
        if (existing.name == info.name) {
            existing = info;
            return;
        }
    }
    animations_.push_back(info);
}

const AnimationInfo* ActionTimeline::findAnimation(const std::string& name) const {
    for (const AnimationInfo& info : animations_) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    const AnimationInfo* info = findAnimation(name);
    return info ? *info : AnimationInfo{};
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration_, loop); }

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    if (startFrame < 0) startFrame = 0;
    if (endFrame < startFrame) {
        log("ActionTimeline: end frame %d is before start frame %d; playing frame %d only", endFrame, startFrame,
            startFrame);
        endFrame = startFrame;
    }
    startFrame_ = startFrame;
    endFrame_ = endFrame;
    loop_ = loop;
    position_ = startFrame;
    playing_ = true;
    // Makes the next step show the start frame without advancing, however long that frame's dt is.
    firstTick_ = true;
    applyTracks();
}

// The range and loop flag are left alone, so a later resume() plays on from this frame towards the
// earlier end frame.
void ActionTimeline::gotoFrameAndPause(int frame) {
    position_ = frame < 0 ? 0 : frame;
    playing_ = false;
    applyTracks();
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = findAnimation(animationName);
    if (!info) {
        log("ActionTimeline: no animation named %s", animationName.c_str());
        return;
    }
    gotoFrameAndPlay(info->startFrame, info->endFrame, loop);
}

// The tolerance keeps a position such as 5.99999 from being reported as frame 5.
int ActionTimeline::getCurrentFrame() const { return static_cast<int>(std::floor(position_ + kFrameTolerance)); }

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks(target);
    firstTick_ = true;
}

void ActionTimeline::bindTracks(Node* target) {
    boundNodes_.clear();
    for (const TimelineTrack& track : tracks_) {
        Node* node = target ? findInSubtree(target, track.getNodeName()) : nullptr;
        if (!node) log("ActionTimeline: no node named %s to animate", track.getNodeName().c_str());
        // A missing node still takes a slot, as nullptr, because applyTracks pairs nodes and
        // tracks by index.
        boundNodes_.emplace_back(node);
    }
}

void ActionTimeline::stop() {
    boundNodes_.clear();
    Action::stop();
}

void ActionTimeline::step(float dt) {
    if (!playing_ || !target_) return;
    if (firstTick_) {
        firstTick_ = false;
        applyTracks();
        return;
    }
    position_ += static_cast<double>(dt) * speed_ * FRAMES_PER_SECOND;
    // Snapping stops rounding error from building up: five steps of 1.2 land on 6 exactly, so a
    // key on frame 6 applies there.
    const double whole = std::round(position_);
    if (std::fabs(position_ - whole) < kFrameTolerance) position_ = whole;
    // The end is handled before the tracks are applied, so they show the wrapped or final position
    // and not one past the end. The callback comes last because it may change any of this state.
    bool reachedEnd = passEnd();
    applyTracks();
    if (reachedEnd) callLastFrame();
}

bool ActionTimeline::passEnd() {
    if (position_ + kFrameTolerance < endFrame_) return false;
    const double length = endFrame_ - startFrame_;
    if (!loop_ || length <= 0) {
        position_ = endFrame_;
        playing_ = false;
        return true;
    }
    // For a range of 0 to 10, position 10.8 becomes 0.8. The remainder also covers a step longer
    // than the whole range, which still counts as one end.
    double into = std::fmod(position_ - startFrame_, length);
    // A remainder a hair below the full length is really the end, which in a loop is the start
    // frame.
    if (into + kFrameTolerance >= length) into = 0;
    position_ = startFrame_ + into;
    return true;
}

void ActionTimeline::applyTracks() const {
    // Tracks added after binding have no slot yet; the size check leaves them out until the next
    // start.
    for (size_t i = 0; i < boundNodes_.size() && i < tracks_.size(); ++i) {
        if (boundNodes_[i]) tracks_[i].apply(boundNodes_[i], position_);
    }
}

void ActionTimeline::callLastFrame() {
    if (!lastFrameCallback_) return;
    // The callback may replay, stop or drop this timeline.
    RefPtr<ActionTimeline> keepAlive(this);
    // Calling a copy lets the callback set or clear lastFrameCallback_ without destroying the
    // function that is running.
    std::function<void()> callback = lastFrameCallback_;
    callback();
}

// The playing state is copied but the node bindings are not: the copy binds its own when it is
// started.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->tracks_ = tracks_;
    copy->animations_ = animations_;
    copy->duration_ = duration_;
    copy->startFrame_ = startFrame_;
    copy->endFrame_ = endFrame_;
    copy->position_ = position_;
    copy->speed_ = speed_;
    copy->loop_ = loop_;
    copy->playing_ = playing_;
    copy->lastFrameCallback_ = lastFrameCallback_;
    return copy;
}

ActionTimeline* ActionTimeline::reverse() const {
    log("ActionTimeline: a timeline cannot be reversed; using a copy");
    return clone();
}

}  // namespace engine
