/*
 * Builds a hint emitter from a name and shows or hides hints held in a list. The code here only
 * resets and reads is_done_remind, so the scene has to set it, and the list order decides which
 * hint comes first.
 */
#include "pieces/ParticleRemind.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

#include "image/TextureCache.h"
#include "services/Lib.h"

using namespace engine;

ParticleRemind* ParticleRemind::createParticleRemind(const std::string& name) {
    return finishCreate(new (std::nothrow) ParticleRemind(), [&](ParticleRemind* remind) {
        remind->initParticleRemind(name);
        return true;
    });
}

ParticleRemind::~ParticleRemind() = default;

void ParticleRemind::initParticleRemind(const std::string& name) {
    // A missing emitter gives an empty system that still carries the hint's state.
    initWithFile("particles/" + name + ".plist");
    setTexture(TextureCache::getInstance()->addImage("particles/" + name + ".png"));
    setScale(2 * Lib::scale_of_sprite);
    is_done_remind = false;
}

void ParticleRemind::hideParticle() { setVisible(false); }

void ParticleRemind::showFirstPending(const RefVector<ParticleRemind>& hints) {
    for (ParticleRemind* hint : hints) {
        // With done flags true, false, false the second hint is shown. The others keep their
        // visibility, so call hideAll first if just one should show; an empty or fully done list
        // changes nothing.
        if (hint->is_done_remind) continue;
        hint->setVisible(true);
        return;
    }
}

void ParticleRemind::hideAll(const RefVector<ParticleRemind>& hints) {
    for (ParticleRemind* hint : hints) hint->hideParticle();
}
