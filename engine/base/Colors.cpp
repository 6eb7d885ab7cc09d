/*
 * Defines the shared colour constants; TRANSPARENT is black with zero alpha, not white.
 */
#include "base/Color3B.h"
#include "base/Color4B.h"

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

}  // namespace engine
