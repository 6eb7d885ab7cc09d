#pragma once

#include <string>

#include "CatalogueEntry.h"

namespace resgen {

// A particle-designer plist: the emitter's keys (maxParticles, duration,
// emitterType 0 gravity / 1 radius, particleLifespan, speed, start and finish
// sizes and colours, angle, gravity, radii, spins, blend functions,
// textureFileName relative to the plist's folder, ...). Attributes: texture=
// (required), mode=, duration= (-1 runs for ever), count=, life=, speed=,
// size=, endsize=, color=RRGGBB.
class ParticleWriter {
public:
    // The XML text, or "" with error set.
    static std::string plist(const CatalogueEntry& entry, std::string& error);
};

}  // namespace resgen
