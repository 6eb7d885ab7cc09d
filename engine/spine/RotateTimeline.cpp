#include "RotateTimeline.h"

#include "Skeleton.h"

namespace engine {

void RotateTimeline::apply(Skeleton& skeleton, float time) const {
    float angle = 0;
    curve_.sample(time, &angle);
    Bone& bone = skeleton.getBones()[boneIndex_];
    bone.pose().rotation = bone.getData().rotation + angle;
}

}  // namespace engine
