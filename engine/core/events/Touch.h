#pragma once

#include "base/Ref.h"
#include "base/Vec2.h"

namespace engine {

// One finger on the screen, in window points with the origin at the bottom
// left. The input queue owns it from touch-down to touch-up.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    // Movement since the previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previousLocation_(location), startLocation_(location) {}

    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
