#include "pieces/TeethLost.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

TeethLost* TeethLost::createTeethLost(const std::string& image) {
    return finishCreate(new (std::nothrow) TeethLost(), [&](TeethLost* teethLost) {
        teethLost->initTeethLost(image);
        return true;
    });
}

TeethLost::~TeethLost() = default;

void TeethLost::initTeethLost(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
