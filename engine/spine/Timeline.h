#pragma once

namespace engine {

class Skeleton;

// One animated property of an animation: maps a time (seconds into the
// animation) to the pose of one bone.
class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void apply(Skeleton& skeleton, float time) const = 0;
    virtual float getLastTime() const = 0;
};

}  // namespace engine
