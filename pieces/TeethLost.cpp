#include "pieces/TeethLost.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

TeethLost* TeethLost::createTeethLost(const std::string& image) {
    auto* teethLost = new (std::nothrow) TeethLost();
    if (!teethLost) return nullptr;
    teethLost->initTeethLost(image);
    teethLost->autorelease();
    return teethLost;
}

TeethLost::~TeethLost() = default;

void TeethLost::initTeethLost(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
