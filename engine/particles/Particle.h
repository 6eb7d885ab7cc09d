#pragma once

#include "base/Color4F.h"
#include "base/Vec2.h"

namespace engine {

// One live particle of a ParticleSystem. Rates are per second; angles of
// the radius mode are in radians, rotation in degrees (clockwise).
struct Particle {
    // Offset from where the emitter was when the particle was emitted, in
    // the system's own space.
    Vec2 pos;
    // Where the emitter was: world space (free) or parent space (relative).
    Vec2 startPos;

    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;

    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode.
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

}  // namespace engine
