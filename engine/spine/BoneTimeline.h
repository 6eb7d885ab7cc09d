#pragma once

#include <utility>

#include "spine/KeyframeCurve.h"
#include "spine/Timeline.h"

namespace engine {

class Bone;

// A timeline of one bone keyed by one curve. Subclasses only say how the
// sampled values change the bone's setup pose.
class BoneTimeline : public Timeline {
public:
    BoneTimeline(int boneIndex, KeyframeCurve curve) : boneIndex_(boneIndex), curve_(std::move(curve)) {}

    float getLastTime() const override { return curve_.getLastTime(); }

protected:
    // Writes the curve's values at `time` to `values` and returns the bone
    // they are for.
    Bone& sample(Skeleton& skeleton, float time, float* values) const;

private:
    int boneIndex_;
    KeyframeCurve curve_;
};

}  // namespace engine
