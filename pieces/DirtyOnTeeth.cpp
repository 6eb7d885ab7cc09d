/*
 * Builds a picture sprite with a done flag and a permission flag. Creation succeeds even if the
 * picture does not load.
 */
#include "pieces/DirtyOnTeeth.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

DirtyOnTeeth* DirtyOnTeeth::createDirtyOnTeeth(const std::string& image) {
    return finishCreate(new (std::nothrow) DirtyOnTeeth(), [&](DirtyOnTeeth* dirtyOnTeeth) {
        dirtyOnTeeth->initDirtyOnTeeth(image);
        return true;
    });
}

DirtyOnTeeth::~DirtyOnTeeth() = default;

void DirtyOnTeeth::initDirtyOnTeeth(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}

// Sets the flag without testing is_enable_clean; the sprite stays in the scene and visible.
void DirtyOnTeeth::checkRemoveDirtyOnTeeth() { is_clean = true; }
