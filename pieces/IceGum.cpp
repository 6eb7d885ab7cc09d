/*
 * Builds a picture sprite with a done flag, a permission flag and a pass counter. The flags are
 * independent: finishing does not withdraw the permission, and granting it again neither clears
 * is_clean nor restarts the counter.
 */
#include "pieces/IceGum.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

IceGum* IceGum::createIceGum(const std::string& image) {
    return finishCreate(new (std::nothrow) IceGum(), [&](IceGum* iceGum) {
        iceGum->initIceGum(image);
        return true;
    });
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
