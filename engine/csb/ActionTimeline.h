#pragma once

#include <functional>
#include <string>
#include <vector>

#include "csb/AnimationInfo.h"
#include "csb/TimelineTrack.h"
#include "core/actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Plays the keyframe tracks of a scene file on the nodes they name.
//
// Run it on a node (node->runAction(timeline)): each track binds to the
// first node with its name in that node's subtree (the node itself first,
// then depth first), so it may run on the file's root or on any ancestor of
// it; the names a timeline animates should be unique there. A track whose
// node is missing is logged and left out.
//
// Time is counted in editor frames, FRAMES_PER_SECOND of them a second, so
// a 0.02 s engine frame moves the timeline on by 1.2 frames. As with other
// actions, the first step after gotoFrameAndPlay (or after the action is run
// on a node) shows the start frame; k steps later the timeline stands at
// start + 1.2 k, and the tracks are applied at that fractional frame.
// Reaching the end frame either wraps back to the start (looping) or stops
// there (once), showing the end frame; either way the last-frame callback is
// called, at most once a step. A stopped timeline stays on its node (isDone
// is never true) and can be played again.
class ActionTimeline : public Action {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    static ActionTimeline* create();

    // --- content ---
    void addTrack(const TimelineTrack& track) { tracks_.push_back(track); }
    const std::vector<TimelineTrack>& getTracks() const { return tracks_; }
    void addAnimationInfo(const AnimationInfo& info);
    bool isAnimationInfoExists(const std::string& name) const { return findAnimation(name) != nullptr; }
    // An empty info (no name) when there is none by that name.
    AnimationInfo getAnimationInfo(const std::string& name) const;
    // The timeline's length in frames (its default end frame).
    void setDuration(int frames) { duration_ = frames < 0 ? 0 : frames; }
    int getDuration() const { return duration_; }

    // --- playing ---
    // Plays from startFrame to the duration.
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows one frame and stops there.
    void gotoFrameAndPause(int frame);
    // Plays a named animation; an unknown name is logged and changes nothing.
    void play(const std::string& animationName, bool loop);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLoop() const { return loop_; }

    int getCurrentFrame() const;
    // The exact (fractional) frame the tracks were last applied at.
    double getCurrentFramePosition() const { return position_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }

    // Multiplies the frame time (1 by default).
    void setTimeSpeed(float speed) { speed_ = speed; }
    float getTimeSpeed() const { return speed_; }

    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }

    // --- Action ---
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionTimeline* clone() const override;
    // A timeline has no reverse: logged, a clone.
    ActionTimeline* reverse() const override;

protected:
    ActionTimeline() = default;

private:
    const AnimationInfo* findAnimation(const std::string& name) const;
    void bindTracks(Node* target);
    void applyTracks() const;
    // Wraps or stops at the end frame; true when the end was reached.
    bool passEnd();
    void callLastFrame();

    std::vector<TimelineTrack> tracks_;
    std::vector<AnimationInfo> animations_;
    std::vector<RefPtr<Node>> boundNodes_;  // one per track, nullptr if unbound
    int duration_ = 0;

    int startFrame_ = 0;
    int endFrame_ = 0;
    double position_ = 0;
    float speed_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool firstTick_ = true;
    std::function<void()> lastFrameCallback_;
};

}  // namespace engine
