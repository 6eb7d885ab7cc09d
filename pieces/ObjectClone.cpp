/*
 * Creates a sprite from one fixed picture and adds a done burst to it on request.
 */
#include "pieces/ObjectClone.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "pieces/ParticleBursts.h"

ObjectClone* ObjectClone::createObjectClone() {
    return finishCreate(new (std::nothrow) ObjectClone(), [&](ObjectClone* clone) {
        clone->initWithFile("images/cham.png");
        return true;
    });
}

ObjectClone::~ObjectClone() = default;

// Each call adds a further burst; earlier ones stay attached.
void ObjectClone::showParticleClean() { addDoneBurst(this); }
