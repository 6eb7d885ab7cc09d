#include "pieces/IceGum.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

IceGum* IceGum::createIceGum(const std::string& image) {
    auto* iceGum = new (std::nothrow) IceGum();
    if (!iceGum) return nullptr;
    iceGum->initIceGum(image);
    iceGum->autorelease();
    return iceGum;
}

IceGum::~IceGum() = default;

void IceGum::initIceGum(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void IceGum::enableCleanIceGum() { is_enable_clean = true; }

void IceGum::cleanIceGum() { is_clean = true; }
