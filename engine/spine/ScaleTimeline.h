#pragma once

#include <utility>

#include "KeyframeCurve.h"
#include "Timeline.h"

namespace engine {

// Bone scale: the setup scale times the keyed factors.
class ScaleTimeline : public Timeline {
public:
    static constexpr int kValues = 2;

    ScaleTimeline(int boneIndex, KeyframeCurve curve) : boneIndex_(boneIndex), curve_(std::move(curve)) {}

    void apply(Skeleton& skeleton, float time) const override;
    float getLastTime() const override { return curve_.getLastTime(); }

private:
    int boneIndex_;
    KeyframeCurve curve_;
};

}  // namespace engine
