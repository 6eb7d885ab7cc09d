#include "pieces/Sore.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Sore* Sore::createSore(const std::string& image) {
    auto* sore = new (std::nothrow) Sore();
    if (!sore) return nullptr;
    sore->initSore(image);
    sore->autorelease();
    return sore;
}

Sore::~Sore() = default;

void Sore::initSore(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = false;
    is_need_cream = true;
    count_clean = 0;
}

void Sore::cleanSore() { is_clean = true; }

void Sore::startEnableCleanSore() { is_enable_clean = true; }

void Sore::showSore() { setVisible(true); }
