/*
 * Turns the live particles of the simulation into textured triangles and hands them to the
 * renderer. The create functions differ in the init call they pass to a shared helper, which
 * settles ownership. Each draw rebuilds the vertices from the particles' current state, so a
 * change of texture, region or tint shows at the next draw.
 */
#include "particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "image/Texture2D.h"
#include "core/scene/Renderer.h"

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180;

// A failed allocation arrives as null and skips init, and deleting null does nothing. Autorelease
// waits until init has succeeded, so a failed object can be deleted here without the pool
// releasing it again.
template <typename Init>
ParticleSystemQuad* finish(ParticleSystemQuad* system, Init&& init) {
    if (system && init(system)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

uint8_t channel(float value, uint8_t scale) {
    const float v = std::min(1.0f, std::max(0.0f, value));
    return static_cast<uint8_t>(std::lround(v * static_cast<float>(scale)));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create() {
    return finish(new (std::nothrow) ParticleSystemQuad(), [](ParticleSystemQuad* s) { return s->init(); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return finish(new (std::nothrow) ParticleSystemQuad(),
                  [&](ParticleSystemQuad* s) { return s->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    return finish(new (std::nothrow) ParticleSystemQuad(),
                  [&](ParticleSystemQuad* s) { return s->initWithDictionary(dictionary, ""); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return finish(new (std::nothrow) ParticleSystemQuad(),
                  [&](ParticleSystemQuad* s) { return s->initWithTotalParticles(count); });
}

std::vector<QuadVertex> ParticleSystemQuad::getParticleTriangles() const {
    std::vector<QuadVertex> out;
    Texture2D* texture = getTexture();
    if (!texture || texture->isEmpty()) return out;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    const Rect& r = getTextureRect();
    // The region counts from the top, so v0 is its upper edge and the bottom corners take v1. A
    // region 32 pixels wide at x 64 of a 256-pixel texture spans u 0.25 to 0.375.
    const float u0 = r.getMinX() / texW, u1 = r.getMaxX() / texW;
    const float v0 = r.getMinY() / texH, v1 = r.getMaxY() / texH;
    const Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    const AffineTransform toNode = emissionToNode();

    out.reserve(getParticles().size() * 6);
    for (const Particle& p : getParticles()) {
        const Vec2 centre = drawPosition(p, toNode);
        const float half = p.size / 2;
        // Clockwise turn: x' = x cos + y sin, y' = -x sin + y cos.
        const float c = std::cos(p.rotation * DEGREES_TO_RADIANS);
        const float s = std::sin(p.rotation * DEGREES_TO_RADIANS);
        // At 90 degrees c is 0 and s is 1, so the top right corner (half, half) lands at (half,
        // -half).
        auto corner = [&](float x, float y) { return centre + Vec2(x * c + y * s, -x * s + y * c); };
        const Color4B colour(channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                             channel(p.color.a, opacity));
        const QuadVertex bl{corner(-half, -half), Vec2(u0, v1), colour};
        const QuadVertex br{corner(half, -half), Vec2(u1, v1), colour};
        const QuadVertex tl{corner(-half, half), Vec2(u0, v0), colour};
        const QuadVertex tr{corner(half, half), Vec2(u1, v0), colour};
        // Both triangles wind counter-clockwise and share the tl-br edge.
        out.insert(out.end(), {bl, br, tl, tr, tl, br});
    }
    return out;
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const std::vector<QuadVertex> triangles = getParticleTriangles();
    if (triangles.empty()) return;
    renderer.drawTriangles(getTexture(), triangles.data(), triangles.size(), nodeToWorld, getBlendFunc(),
                           getGlobalZOrder());
}

}  // namespace engine
