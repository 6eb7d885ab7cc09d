/*
 * Keeps a bone's local pose and derives its world transform from it. Changes to the pose show in
 * the world getters only after updateWorldTransform has run, parents first.
 */
#include "spine/Bone.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

Bone::Bone(const BoneData& data, const Bone* parent) : data_(&data), parent_(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    pose_.x = data_->x;
    pose_.y = data_->y;
    pose_.rotation = data_->rotation;
    pose_.scaleX = data_->scaleX;
    pose_.scaleY = data_->scaleY;
}

void Bone::updateWorldTransform() {
    // Scale comes first and translation last, so the bone's own rotation and scale do not move its
    // origin.
    AffineTransform local = AffineTransform::scaling(pose_.scaleX, pose_.scaleY)
                                .then(AffineTransform::rotation(pose_.rotation * kPi / 180.0f))
                                .then(AffineTransform::translation(pose_.x, pose_.y));
    world_ = parent_ ? local.then(parent_->world_) : local;
}

float Bone::getWorldRotation() const {
    return std::atan2(world_.b, world_.a) * 180.0f / kPi;
}

// A length, so a mirrored root bone with scaleX -2 reports 2.
float Bone::getWorldScaleX() const {
    return std::sqrt(world_.a * world_.a + world_.b * world_.b);
}

float Bone::getWorldScaleY() const {
    return std::sqrt(world_.c * world_.c + world_.d * world_.d);
}

}  // namespace engine
