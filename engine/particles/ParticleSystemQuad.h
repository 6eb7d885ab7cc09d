#pragma once

#include <string>
#include <vector>

#include "particles/ParticleSystem.h"
#include "core/scene/Quad.h"

namespace engine {

// A particle system drawn as one textured square per particle: `size` wide,
// turned by its rotation, coloured by its colour (times the node's displayed
// colour and opacity), with the system's texture region and blend function.
class ParticleSystemQuad : public ParticleSystem {
public:
    // 150 particles, nothing else set.
    static ParticleSystemQuad* create();
    // Never nullptr: a missing or bad file gives a logged, empty system.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int count);

    std::string getClassName() const override { return "ParticleSystemQuad"; }

    // The live particles' squares as triangles (six vertices each) in the
    // system's own space.
    std::vector<QuadVertex> getParticleTriangles() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
