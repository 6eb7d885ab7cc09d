/*
 * Sets position from setup data plus the sampled offset, so applying it repeatedly does not add
 * up.
 */
#include "spine/TranslateTimeline.h"

#include "spine/Skeleton.h"

namespace engine {

void TranslateTimeline::apply(Skeleton& skeleton, float time) const {
    float offset[kValues] = {0, 0};
    Bone& bone = sample(skeleton, time, offset);
    bone.pose().x = bone.getData().x + offset[0];
    bone.pose().y = bone.getData().y + offset[1];
}

}  // namespace engine
