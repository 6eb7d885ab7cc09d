#include "TranslateTimeline.h"

#include "Skeleton.h"

namespace engine {

void TranslateTimeline::apply(Skeleton& skeleton, float time) const {
    float offset[kValues] = {0, 0};
    curve_.sample(time, offset);
    Bone& bone = skeleton.getBones()[boneIndex_];
    bone.pose().x = bone.getData().x + offset[0];
    bone.pose().y = bone.getData().y + offset[1];
}

}  // namespace engine
