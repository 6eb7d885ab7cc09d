/*
 * Applies an animation's timelines at a given time and reports events in time order, sorted once
 * at construction, with ties in file order.
 */
#include "spine/SpineAnimation.h"

#include <algorithm>

namespace engine {

SpineAnimation::SpineAnimation(std::string name, float duration, std::vector<std::unique_ptr<Timeline>> timelines,
                     std::vector<SpineEvent> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const SpineEvent& a, const SpineEvent& b) { return a.time < b.time; });
}

void SpineAnimation::apply(Skeleton& skeleton, float time) const {
    for (const auto& timeline : timelines_) timeline->apply(skeleton, time);
}

void SpineAnimation::collectEvents(float from, float to, std::vector<SpineEvent>& out) const {
    for (const SpineEvent& event : events_) {
        if (event.time > from && event.time <= to) out.push_back(event);
    }
}

}  // namespace engine
