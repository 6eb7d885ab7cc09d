/*
 * Creates the dirt sprite, holds its cleaning state and can play a burst on it.
 */
#include "pieces/TeethDirty.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "pieces/ParticleBursts.h"

TeethDirty* TeethDirty::createTeethDirty(const std::string& image) {
    return finishCreate(new (std::nothrow) TeethDirty(), [&](TeethDirty* teethDirty) {
        teethDirty->initTeethDirty(image);
        return true;
    });
}

TeethDirty::~TeethDirty() = default;

void TeethDirty::initTeethDirty(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    // Loading again also undoes cleanTeethDirty.
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void TeethDirty::enableCleanTeethDirty() { is_enable_clean = true; }

void TeethDirty::cleanTeethDirty() { is_clean = true; }

// The burst is a child of the film, so hiding or removing the film takes the burst with it.
void TeethDirty::showParticleClean() { addCleanBurst(this); }
