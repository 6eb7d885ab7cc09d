#include "pieces/TeethDirty.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "pieces/ParticleBursts.h"

TeethDirty* TeethDirty::createTeethDirty(const std::string& image) {
    auto* teethDirty = new (std::nothrow) TeethDirty();
    if (!teethDirty) return nullptr;
    teethDirty->initTeethDirty(image);
    teethDirty->autorelease();
    return teethDirty;
}

TeethDirty::~TeethDirty() = default;

void TeethDirty::initTeethDirty(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void TeethDirty::enableCleanTeethDirty() { is_enable_clean = true; }

void TeethDirty::cleanTeethDirty() { is_clean = true; }

void TeethDirty::showParticleClean() { addCleanBurst(this); }
