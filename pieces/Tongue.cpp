#include "pieces/Tongue.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Tongue* Tongue::create() {
    auto* tongue = new (std::nothrow) Tongue();
    if (!tongue) return nullptr;
    tongue->initTongue();
    tongue->autorelease();
    return tongue;
}

Tongue::~Tongue() = default;

void Tongue::initTongue() {
    initWithFile("images/partchar/tongue_dirty.png");
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Tongue::enableCleanTongue() { is_enable_clean = true; }
