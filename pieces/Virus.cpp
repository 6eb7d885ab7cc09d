/*
 * Builds a sprite without a picture that only carries cleaning state.
 */
#include "pieces/Virus.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Virus* Virus::createVirus() {
    return finishCreate(new (std::nothrow) Virus(), [&](Virus* virus) {
        virus->initVirus();
        return true;
    });
}

Virus::~Virus() = default;

void Virus::initVirus() {
    // Plain init() takes the place of a picture load, so the sprite gets no image to draw.
    init();
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Virus::checkDoneVirus() { is_clean = true; }
