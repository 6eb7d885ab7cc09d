/*
 * Samples the curve and picks the bone by index, leaving the pose change to subclasses.
 */
#include "spine/BoneTimeline.h"

#include "spine/Skeleton.h"

namespace engine {

Bone& BoneTimeline::sample(Skeleton& skeleton, float time, float* values) const {
    curve_.sample(time, values);
    return skeleton.getBones()[boneIndex_];
}

}  // namespace engine
