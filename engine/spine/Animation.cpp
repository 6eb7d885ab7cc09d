/*
 * Applies a set of timelines to a skeleton at a given time and picks out the events that a span of
 * time passes.
 */
#include "Animation.h"

#include <algorithm>

namespace engine {

Animation::Animation(std::string name, float duration, std::vector<std::unique_ptr<Timeline>> timelines,
                     std::vector<Event> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {
    // A stable sort keeps events with equal times in the order they were given.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const auto& timeline : timelines_) timeline->apply(skeleton, time);
}

void Animation::collectEvents(float from, float to, std::vector<Event>& out) const {
    for (const Event& event : events_) {
        // Open at the start and closed at the end, so steps that follow on from each other report
        // an event on their border once.
        if (event.time > from && event.time <= to) out.push_back(event);
    }
}

}  // namespace engine
