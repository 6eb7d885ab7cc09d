#pragma once

#include <string>
#include <vector>

#include "plugins/AdsCallback.h"

namespace engine {

// The callbacks the ads plug-in sends on its own after one call, as steps in
// time. A step is due at the earliest one frame after the previous step (or
// after the call) and once its delay in seconds has passed since then; at
// most one step is taken per frame. Time is the director's frame count and
// frame time, which do not depend on the scheduler's time scale.
class AdsTimeline {
public:
    // How long a shown full-screen ad stays up, and what a rewarded one pays.
    static constexpr double kOnScreenSeconds = 1.0;
    static constexpr double kRewardAmount = 1.0;

    // will present; did present; (reward,) will dismiss after kOnScreenSeconds;
    // did dismiss.
    static AdsTimeline presentation(const std::string& unit, bool rewarded, long long frame, double seconds);
    // A show that could not present.
    static AdsTimeline presentFailure(const std::string& unit, const std::string& reason, long long frame,
                                      double seconds);
    // The answer to a cache request: received, or failed to receive.
    static AdsTimeline loadAnswer(const std::string& unit, bool available, long long frame, double seconds);

    // Appends the callbacks of the step due at (frame, seconds), if any.
    void takeDue(long long frame, double seconds, std::vector<AdsCallback>& out);
    bool isFinished() const { return next_ >= steps_.size(); }
    bool isPresentation() const { return presentation_; }
    const std::string& getUnit() const { return unit_; }

private:
    struct Step {
        double delay;
        std::vector<AdsCallback> callbacks;
    };
    AdsTimeline(const std::string& unit, long long frame, double seconds);

    std::string unit_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    long long lastFrame_;
    double lastSeconds_;
    bool presentation_ = false;
};

}  // namespace engine
