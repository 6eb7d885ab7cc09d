/*
 * Adds short-lived or looping celebration pictures and particles to a scene and uses action
 * sequences to time what follows. The methods are static and keep no state, so whatever must
 * happen later travels in callbacks attached to the new nodes. Sizes are mostly multiplied by the
 * sprite scale, and the large effects sit at the window centre.
 */
#include "stage/StageCelebration.h"

#include <utility>

#include "base/Color4F.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/scene/Node.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "services/Lib.h"

using namespace engine;

namespace {

// The texture is set explicitly from the picture, whichever one the plist itself refers to.
ParticleSystemQuad* particlesFrom(const char* plist, const char* picture) {
    ParticleSystemQuad* particles = ParticleSystemQuad::create(plist);
    particles->setTexture(TextureCache::getInstance()->addImage(picture));
    return particles;
}

Vec2 windowCentre() { return {Lib::window_object.width / 2, Lib::window_object.height / 2}; }

}  // namespace

ParticleSystemQuad* StageCelebration::createParticleGreat(Node* scene) {
    ParticleSystemQuad* great = particlesFrom("particles/particle_clean.plist", "particles/particle_clean.png");
    great->setScale(Lib::scale_of_sprite);
    great->setTotalParticles(100);
    great->setEndSize(30);
    great->setSpeed(200);
    great->setStartSpin(1.5f);
    great->setStartColor(Color4F(1, 1, 0, 1));
    great->setPosition(windowCentre());
    scene->addChild(great, kGreatZ);
    return great;
}

void StageCelebration::repeatActionForEffect(Node* node) {
    const float s = Lib::scale_of_sprite;
    // Both targets are absolute scales, so the node's current scale only affects the first second.
    // After that it swings between the two values without drifting.
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1, s * 1.3f), ScaleTo::create(1, s * 1.1f))));
}

void StageCelebration::createParticleDoneGame(Node* scene, std::function<void()> continuation) {
    const float s = Lib::scale_of_sprite;
    Lib::playSoundOne("sounds/great.mp3");

    Sprite* effect = Sprite::create("images/effect.png");
    // Starts small, at 0.3 of the sprite scale, so that the sequence below can grow it to full
    // size.
    effect->setScale(s * 0.3f);
    effect->setPosition(windowCentre());
    scene->addChild(effect, kGreatZ);
    Sprite* great = Sprite::create("images/great.png");
    great->setScale(s * 0.5f);
    great->setPosition(windowCentre());
    scene->addChild(great, kGreatZ);

    // The steps run in order: 0.5 s up to 1.2, 0.5 s back to 1, sparkles at 1 s, then a 2 s wait,
    // which puts the continuation at 3 s. The sequence runs on the great picture, so stopping that
    // node's actions early would also drop the continuation.
    great->runAction(Sequence::create(ScaleTo::create(0.5f, s * 1.2f), ScaleTo::create(0.5f, s),
                                      CallFunc::create([scene] { createParticleGreat(scene); }), DelayTime::create(2),
                                      CallFunc::create(std::move(continuation))));
    // The endless pulse is started from a callback once the growth is over. Started earlier, it
    // would change the same scale at the same time as the growth.
    effect->runAction(Sequence::create(ScaleTo::create(0.5f, s), CallFunc::create([effect] {
                                           repeatActionForEffect(effect);
                                       })));

    // Light and star go in at once, without waiting for the bounce, and at a higher z than the two
    // pictures.
    ParticleSystemQuad* light = particlesFrom("particles/particle_light.plist", "particles/particle_light.png");
    light->setScale(s);
    light->setPosition(windowCentre());
    scene->addChild(light, kLightZ);
    ParticleSystemQuad* star = particlesFrom("particles/particle_star.plist", "particles/particle_star.png");
    star->setScale(s);
    // Emission is limited to 0.9 s, so the stars are a burst and not a steady stream.
    star->setDuration(0.9f);
    star->setEndSizeVar(50);
    star->setEndSpinVar(200);
    star->setEmissionRate(60);
    star->setSpeed(300);
    star->setBlendAdditive(true);
    star->setPosition(windowCentre());
    scene->addChild(star, kLightZ);
}

ParticleSystemQuad* StageCelebration::createParticleStar(Node* scene, const Vec2& point) {
    ParticleSystemQuad* star = particlesFrom("particles/particle_done_all.plist", "particles/particle_done_all.png");
    star->setScale(Lib::scale_of_sprite);
    star->setPosition(point);
    scene->addChild(star, kStarZ);
    return star;
}

// Unlike createParticleStar, this leaves the scale alone, so the burst does not follow the sprite
// scale.
ParticleSystemQuad* StageCelebration::createParticleDone(Node* scene, const Vec2& point) {
    ParticleSystemQuad* done = particlesFrom("particles/particle_done_one.plist", "particles/particle_done_one.png");
    done->setPosition(point);
    scene->addChild(done, kStarZ);
    return done;
}

Sprite* StageCelebration::showTickDone(Node* scene, const Vec2& clock, std::function<void()> after) {
    const float s = Lib::scale_of_sprite;
    Sprite* tick = Sprite::create("images/tich_done.png");
    tick->setScale(s * 0.8f);
    tick->setPosition(clock);
    scene->addChild(tick, kTickZ);
    // Grows from 0.8 to 1.08 and settles at 1, so the callback comes after 0.5 s. The callback
    // keeps its own copy of the function, since it runs long after this method has returned.
    tick->runAction(Sequence::create(ScaleTo::create(0.25f, s * 1.08f), ScaleTo::create(0.25f, s),
                                     CallFunc::create([after] {
                                         if (after) after();
                                     })));
    return tick;
}
