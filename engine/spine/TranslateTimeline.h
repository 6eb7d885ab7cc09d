#pragma once

#include "spine/BoneTimeline.h"

namespace engine {

// Bone position: the setup position plus the keyed offset (already
// multiplied by the skeleton scale).
class TranslateTimeline : public BoneTimeline {
public:
    static constexpr int kValues = 2;

    using BoneTimeline::BoneTimeline;

    void apply(Skeleton& skeleton, float time) const override;
};

}  // namespace engine
