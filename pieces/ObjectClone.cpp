#include "pieces/ObjectClone.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "pieces/ParticleBursts.h"

ObjectClone* ObjectClone::createObjectClone() {
    auto* clone = new (std::nothrow) ObjectClone();
    if (!clone) return nullptr;
    clone->initWithFile("images/cham.png");
    clone->autorelease();
    return clone;
}

ObjectClone::~ObjectClone() = default;

void ObjectClone::showParticleClean() { addDoneBurst(this); }
