#include "pieces/TeethBroken.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

TeethBroken* TeethBroken::createTeethBroken(const std::string& image) {
    return finishCreate(new (std::nothrow) TeethBroken(), [&](TeethBroken* teethBroken) {
        teethBroken->initTeethBroken(image);
        return true;
    });
}

TeethBroken::~TeethBroken() = default;

void TeethBroken::initTeethBroken(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}
