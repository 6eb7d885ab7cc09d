/*
 * Keeps one property's keys sorted by frame, works out the value at a moment and sets it on a
 * node. Both addKey and valueAt rely on that order for their binary searches.
 */
#include "csb/TimelineTrack.h"

#include <algorithm>
#include <cmath>

#include "core/scene/Node.h"

namespace engine {

TimelineTrack::TimelineTrack(std::string nodeName, Property property)
    : nodeName_(std::move(nodeName)), property_(property) {}

void TimelineTrack::addKey(const Key& key) {
    // Finds the first key later than the new one: adding frame 10 to 0, 10, 20 puts it between the
    // old 10 and 20.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), key.frame,
                                  [](int frame, const Key& k) { return frame < k.frame; });
    keys_.insert(after, key);
}

Vec2 TimelineTrack::valueAt(double frame) const {
    if (keys_.empty()) return Vec2::ZERO;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), frame,
                                 [](double f, const Key& k) { return f < k.frame; });
    // No key is at or before the frame, so there is no earlier key to start from.
    if (next == keys_.begin()) return keys_.front().value;
    const Key& from = *(next - 1);
    // The end test guards the read of next below. Visibility is held because a blend such as 0.5
    // is not zero and would show the node early.
    bool holds = next == keys_.end() || !from.tween || property_ == Property::VISIBLE;
    if (holds) return from.value;
    const Key& to = *next;
    // The divisor is above zero even with duplicate frames, because from is at or before the frame
    // and to is after it. Keys 10 at (0, 0) and 20 at (100, 50) give t = 0.5 at frame 15, so (50,
    // 25).
    float t = static_cast<float>((frame - from.frame) / (to.frame - from.frame));
    return from.value + (to.value - from.value) * t;
}

void TimelineTrack::apply(Node* node, double frame) const {
    // Without this, a track with no keys would write valueAt's zero to the node, for instance a
    // scale of 0.
    if (keys_.empty()) return;
    Vec2 value = valueAt(frame);
    switch (property_) {
        case Property::POSITION: node->setPosition(value); break;
        case Property::SCALE: node->setScale(value.x, value.y); break;
        case Property::ROTATION: node->setRotation(value.x); break;
        case Property::VISIBLE: node->setVisible(value.x != 0); break;
        case Property::OPACITY:
            // Clamping comes before the cast, which would wrap 256 to 0. Halfway from 0 to 255 is
            // 127.5, rounded to 128.
            node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
            break;
    }
}

bool TimelineTrack::propertyFromName(const std::string& name, Property& property) {
    static const std::pair<const char*, Property> kNames[] = {
        {"position", Property::POSITION}, {"scale", Property::SCALE},     {"rotation", Property::ROTATION},
        {"visible", Property::VISIBLE},   {"opacity", Property::OPACITY},
    };
    // The match is exact and case-sensitive; for an unknown name property is left unset.
    for (const auto& [text, value] : kNames) {
        if (name == text) {
            property = value;
            return true;
        }
    }
    return false;
}

}  // namespace engine
