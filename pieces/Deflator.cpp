#include "pieces/Deflator.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "pieces/ParticleBursts.h"

Deflator* Deflator::createDeflator(const std::string& image) {
    auto* deflator = new (std::nothrow) Deflator();
    if (!deflator) return nullptr;
    deflator->initDeflator(image);
    deflator->autorelease();
    return deflator;
}

Deflator::~Deflator() = default;

void Deflator::initDeflator(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Deflator::enableCleanDeflator() { is_enable_clean = true; }

void Deflator::cleanDeflator() { is_clean = true; }

void Deflator::showParticleClean() { addDoneBurst(this); }
