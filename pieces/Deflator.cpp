/*
 * Builds a picture sprite with a done flag, a permission flag and a pass counter. Marking it done
 * only sets is_clean: the picture, the counter and the permission stay as they are, and the burst
 * is a separate call.
 */
#include "pieces/Deflator.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "pieces/ParticleBursts.h"

Deflator* Deflator::createDeflator(const std::string& image) {
    return finishCreate(new (std::nothrow) Deflator(), [&](Deflator* deflator) {
        deflator->initDeflator(image);
        return true;
    });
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
