#pragma once

#include <chipmunk/chipmunk.h>

#include "base/Vec2.h"

namespace engine {

// Chipmunk works in doubles; the engine in float points. Same units, same axes.
inline cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }
inline Vec2 fromCp(const cpVect& v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

}  // namespace engine
