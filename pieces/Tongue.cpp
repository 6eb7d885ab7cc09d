/*
 * Builds the tongue sprite from one fixed picture and holds its cleaning state in public fields.
 */
#include "pieces/Tongue.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Tongue* Tongue::create() {
    return finishCreate(new (std::nothrow) Tongue(), [&](Tongue* tongue) {
        tongue->initTongue();
        return true;
    });
}

Tongue::~Tongue() = default;

void Tongue::initTongue() {
    initWithFile("images/partchar/tongue_dirty.png");
    // Repeats the declared defaults so that a used tongue can be started over.
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Tongue::enableCleanTongue() { is_enable_clean = true; }
