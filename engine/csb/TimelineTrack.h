#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"

namespace engine {

class Node;

// The keyframes of one property of one named node. Frames are editor frames
// (60 a second). Between two keys the value is interpolated linearly at the
// (fractional) frame, unless the earlier key has tween off, which holds its
// value until the next key; visibility is always held. Before the first key
// the first key's value applies, after the last key the last one's.
class TimelineTrack {
public:
    enum class Property { POSITION, SCALE, ROTATION, VISIBLE, OPACITY };

    // A value is (x, y) for position and scale, (v, v) for the others
    // (visible: 1 or 0; opacity: 0..255; rotation: degrees).
    struct Key {
        int frame = 0;
        Vec2 value;
        bool tween = true;
    };

    TimelineTrack(std::string nodeName, Property property);

    // Keeps the keys ordered by frame (a key at a frame already keyed goes
    // after it, so the later one wins from that frame on).
    void addKey(const Key& key);

    const std::string& getNodeName() const { return nodeName_; }
    Property getProperty() const { return property_; }
    const std::vector<Key>& getKeys() const { return keys_; }
    int getLastFrame() const { return keys_.empty() ? 0 : keys_.back().frame; }

    Vec2 valueAt(double frame) const;
    void apply(Node* node, double frame) const;

    // "position", "scale", "rotation", "visible", "opacity".
    static bool propertyFromName(const std::string& name, Property& property);

private:
    std::string nodeName_;
    Property property_;
    std::vector<Key> keys_;
};

}  // namespace engine
