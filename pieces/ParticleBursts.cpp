/*
 * Builds particle systems from an emitter file and a separately loaded picture, then centres them
 * on a target node. Both public functions share the two helpers and return the burst, so a caller
 * can still adjust it.
 */
#include "pieces/ParticleBursts.h"

#include "base/Color4F.h"
#include "core/scene/Node.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"

using namespace engine;

namespace {

ParticleSystemQuad* burstFrom(const char* plist, const char* picture) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create(plist);
    burst->setTexture(TextureCache::getInstance()->addImage(picture));
    return burst;
}

void addAtCentre(Node* target, Node* burst) {
    const Size& size = target->getContentSize();
    // A child's position is measured from its parent's origin, so a 200 by 100 target gives (100,
    // 50).
    burst->setPosition(size.width / 2, size.height / 2);
    target->addChild(burst);
}

}  // namespace

ParticleSystemQuad* addCleanBurst(Node* target) {
    ParticleSystemQuad* burst = burstFrom("particles/particle_clean.plist", "particles/particle_clean.png");
    // These settings replace values read from the emitter file, so they must follow the load in
    // burstFrom.
    burst->setScale(0.1f);
    burst->setTotalParticles(350);
    burst->setLife(0.4f);
    burst->setEndSize(30);
    burst->setSpeed(200);
    burst->setStartSpin(1.5f);
    burst->setStartColor(Color4F(1, 1, 0, 1));
    addAtCentre(target, burst);
    return burst;
}

ParticleSystemQuad* addDoneBurst(Node* target) {
    ParticleSystemQuad* burst = burstFrom("particles/particle_done_one.plist", "particles/particle_done_one.png");
    addAtCentre(target, burst);
    return burst;
}
