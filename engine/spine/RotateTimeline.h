#pragma once

#include <utility>

#include "KeyframeCurve.h"
#include "Timeline.h"

namespace engine {

// Bone rotation: the setup rotation plus the keyed angle (degrees). Angles
// are interpolated as numbers, without turning the short way round.
class RotateTimeline : public Timeline {
public:
    static constexpr int kValues = 1;

    RotateTimeline(int boneIndex, KeyframeCurve curve) : boneIndex_(boneIndex), curve_(std::move(curve)) {}

    void apply(Skeleton& skeleton, float time) const override;
    float getLastTime() const override { return curve_.getLastTime(); }

private:
    int boneIndex_;
    KeyframeCurve curve_;
};

}  // namespace engine
