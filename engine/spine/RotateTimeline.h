#pragma once

#include "spine/BoneTimeline.h"

namespace engine {

// Bone rotation: the setup rotation plus the keyed angle (degrees). Angles
// are interpolated as numbers, without turning the short way round.
class RotateTimeline : public BoneTimeline {
public:
    static constexpr int kValues = 1;

    using BoneTimeline::BoneTimeline;

    void apply(Skeleton& skeleton, float time) const override;
};

}  // namespace engine
