#pragma once

#include "spine/BoneTimeline.h"

namespace engine {

// Bone scale: the setup scale times the keyed factors.
class ScaleTimeline : public BoneTimeline {
public:
    static constexpr int kValues = 2;

    using BoneTimeline::BoneTimeline;

    void apply(Skeleton& skeleton, float time) const override;
};

}  // namespace engine
