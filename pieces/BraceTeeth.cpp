#include "pieces/BraceTeeth.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

BraceTeeth* BraceTeeth::createBraceTeeth(const std::string& image) {
    return finishCreate(new (std::nothrow) BraceTeeth(), [&](BraceTeeth* brace) {
        brace->initBraceTeeth(image);
        return true;
    });
}

BraceTeeth::~BraceTeeth() = default;

void BraceTeeth::initBraceTeeth(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    scale_brace = 0;
    rotation_brace = 0;
}
