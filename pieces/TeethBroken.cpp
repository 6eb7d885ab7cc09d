#include "pieces/TeethBroken.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

TeethBroken* TeethBroken::createTeethBroken(const std::string& image) {
    auto* teethBroken = new (std::nothrow) TeethBroken();
    if (!teethBroken) return nullptr;
    teethBroken->initTeethBroken(image);
    teethBroken->autorelease();
    return teethBroken;
}

TeethBroken::~TeethBroken() = default;

void TeethBroken::initTeethBroken(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}
