/*
 * Creates the tartar sprite and holds the state of its cleaning; the class resets count_clean but
 * leaves the counting to its users.
 */
#include "pieces/SawDirty.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

SawDirty* SawDirty::createSawDirty(const std::string& image) {
    return finishCreate(new (std::nothrow) SawDirty(), [&](SawDirty* sawDirty) {
        sawDirty->initSawDirty(image);
        return true;
    });
}

SawDirty::~SawDirty() = default;

void SawDirty::initSawDirty(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    // Without this reset, a sprite marked by cleanSawDirty would still count as clean after being
    // loaded again.
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void SawDirty::enableCleanSawDirty() { is_enable_clean = true; }

void SawDirty::cleanSawDirty() { is_clean = true; }
