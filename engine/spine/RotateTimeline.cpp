/*
 * Sets a bone's rotation from its setup value, so repeated calls do not add up.
 */
#include "spine/RotateTimeline.h"

#include "spine/Skeleton.h"

namespace engine {

void RotateTimeline::apply(Skeleton& skeleton, float time) const {
    float angle = 0;
    Bone& bone = sample(skeleton, time, &angle);
    bone.pose().rotation = bone.getData().rotation + angle;
}

}  // namespace engine
