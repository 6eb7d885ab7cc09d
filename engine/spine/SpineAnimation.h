#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/SpineEvent.h"
#include "spine/Timeline.h"

namespace engine {

class Skeleton;

// A named animation: bone timelines and event keys. Its duration is the last
// key time over every timeline of the file, including the kinds that are not
// applied.
class SpineAnimation {
public:
    SpineAnimation(std::string name, float duration, std::vector<std::unique_ptr<Timeline>> timelines,
              std::vector<SpineEvent> events);

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    const std::vector<SpineEvent>& getEvents() const { return events_; }

    // Poses the keyed bones for a time in 0..duration.
    void apply(Skeleton& skeleton, float time) const;
    // Appends the events keyed in (from, to], in time order.
    void collectEvents(float from, float to, std::vector<SpineEvent>& out) const;

private:
    std::string name_;
    float duration_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::vector<SpineEvent> events_;  // sorted by time
};

}  // namespace engine
