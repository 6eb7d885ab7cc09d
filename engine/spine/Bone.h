#pragma once

#include "spine/BoneData.h"
#include "base/AffineTransform.h"
#include "base/Vec2.h"

namespace engine {

// The current local pose of a bone, relative to its parent.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

// A bone of a skeleton instance: its local pose and the world transform
// computed from it and its parent's. "World" is the skeleton's own space,
// whose origin is the skeleton's root (the skeleton node's origin). Every
// bone inherits its parent's full transform (translation, rotation, scale).
class Bone {
public:
    Bone(const BoneData& data, const Bone* parent);

    const BoneData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    const Bone* getParent() const { return parent_; }

    BonePose& pose() { return pose_; }
    const BonePose& pose() const { return pose_; }
    void setToSetupPose();

    // Needs the parent's world transform to be up to date.
    void updateWorldTransform();
    const AffineTransform& getWorldTransform() const { return world_; }
    float getWorldX() const { return world_.tx; }
    float getWorldY() const { return world_.ty; }
    // Direction of the bone's x axis in the skeleton's space, degrees
    // counter-clockwise.
    float getWorldRotation() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Vec2 localToWorld(const Vec2& local) const { return world_.apply(local); }

private:
    const BoneData* data_;
    const Bone* parent_;
    BonePose pose_;
    AffineTransform world_;
};

}  // namespace engine
