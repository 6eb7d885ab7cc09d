/*
 * Builds the fixed step lists behind show and cache and hands them out against the frame clock.
 * Each factory starts its timeline at the frame and time of the call; takeDue then moves it on by
 * one step at a time, and each step taken becomes the starting point for the next one's wait.
 */
#include "plugins/AdsTimeline.h"

namespace engine {
namespace {

// Frame times are rounded to the nanosecond; this absorbs the sums.
constexpr double kTimeSlack = 1e-6;

}  // namespace

AdsTimeline::AdsTimeline(const std::string& unit, long long frame, double seconds)
    : unit_(unit), lastFrame_(frame), lastSeconds_(seconds) {}

AdsTimeline AdsTimeline::presentation(const std::string& unit, bool rewarded, long long frame, double seconds) {
    using Kind = AdsCallback::Kind;
    AdsTimeline t(unit, frame, seconds);
    t.presentation_ = true;
    t.steps_.push_back({0, {AdsCallback::of(Kind::WillPresent, unit)}});
    t.steps_.push_back({0, {AdsCallback::of(Kind::DidPresent, unit)}});
    // The reward goes into the same step as will dismiss and ahead of it, so both arrive in one
    // frame in that order.
    Step closing{kOnScreenSeconds, {}};
    if (rewarded) closing.callbacks.push_back(AdsCallback::reward(unit, kRewardAmount));
    closing.callbacks.push_back(AdsCallback::of(Kind::WillDismiss, unit));
    t.steps_.push_back(closing);
    t.steps_.push_back({0, {AdsCallback::of(Kind::DidDismiss, unit)}});
    return t;
}

AdsTimeline AdsTimeline::presentFailure(const std::string& unit, const std::string& reason, long long frame,
                                        double seconds) {
    AdsTimeline t(unit, frame, seconds);
    t.steps_.push_back({0, {AdsCallback::failure(AdsCallback::Kind::FailedToPresent, unit, reason)}});
    return t;
}

AdsTimeline AdsTimeline::loadAnswer(const std::string& unit, bool available, long long frame, double seconds) {
    AdsTimeline t(unit, frame, seconds);
    AdsCallback answer = available ? AdsCallback::of(AdsCallback::Kind::Received, unit)
                                   : AdsCallback::failure(AdsCallback::Kind::FailedToReceive, unit, "no fill");
    t.steps_.push_back({0, {answer}});
    return t;
}

void AdsTimeline::takeDue(long long frame, double seconds, std::vector<AdsCallback>& out) {
    // isFinished is checked first, as steps_[next_] would be out of range after the last step.
    if (isFinished() || frame <= lastFrame_) return;
    const Step& step = steps_[next_];
    // Fifty frames of 0.02 s may add up to 0.9999999 instead of 1.0; the slack still lets the step
    // go in that frame rather than one later.
    if (seconds + kTimeSlack < lastSeconds_ + step.delay) return;
    out.insert(out.end(), step.callbacks.begin(), step.callbacks.end());
    ++next_;
    lastFrame_ = frame;
    lastSeconds_ = seconds;
}

}  // namespace engine
