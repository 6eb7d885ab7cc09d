#pragma once

#include <utility>

#include "KeyframeCurve.h"
#include "Timeline.h"

namespace engine {

// Bone position: the setup position plus the keyed offset (already
// multiplied by the skeleton scale).
class TranslateTimeline : public Timeline {
public:
    static constexpr int kValues = 2;

    TranslateTimeline(int boneIndex, KeyframeCurve curve) : boneIndex_(boneIndex), curve_(std::move(curve)) {}

    void apply(Skeleton& skeleton, float time) const override;
    float getLastTime() const override { return curve_.getLastTime(); }

private:
    int boneIndex_;
    KeyframeCurve curve_;
};

}  // namespace engine
