/*
 * Scales from the setup pose, not the current one.
 */
#include "spine/ScaleTimeline.h"

#include "spine/Skeleton.h"

namespace engine {

void ScaleTimeline::apply(Skeleton& skeleton, float time) const {
    // An empty curve writes nothing, so these ones then give the setup scale.
    float factor[kValues] = {1, 1};
    Bone& bone = sample(skeleton, time, factor);
    bone.pose().scaleX = bone.getData().scaleX * factor[0];
    bone.pose().scaleY = bone.getData().scaleY * factor[1];
}

}  // namespace engine
