#pragma once

namespace engine {

// Surface and mass properties of a shape. Restitution and friction of a pair
// of shapes multiply; density times area gives a shape's mass.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_) {}
};

}  // namespace engine
