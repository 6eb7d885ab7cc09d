#include "ScaleTimeline.h"

#include "Skeleton.h"

namespace engine {

void ScaleTimeline::apply(Skeleton& skeleton, float time) const {
    float factor[kValues] = {1, 1};
    curve_.sample(time, factor);
    Bone& bone = skeleton.getBones()[boneIndex_];
    bone.pose().scaleX = bone.getData().scaleX * factor[0];
    bone.pose().scaleY = bone.getData().scaleY * factor[1];
}

}  // namespace engine
