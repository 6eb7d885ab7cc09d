#include "pieces/TweezersDirty.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

TweezersDirty* TweezersDirty::createTweezersDirty(const std::string& image) {
    auto* tweezersDirty = new (std::nothrow) TweezersDirty();
    if (!tweezersDirty) return nullptr;
    tweezersDirty->initTweezersDirty(image);
    tweezersDirty->autorelease();
    return tweezersDirty;
}

TweezersDirty::~TweezersDirty() = default;

void TweezersDirty::initTweezersDirty(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
