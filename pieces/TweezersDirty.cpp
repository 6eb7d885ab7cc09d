#include "pieces/TweezersDirty.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

TweezersDirty* TweezersDirty::createTweezersDirty(const std::string& image) {
    return finishCreate(new (std::nothrow) TweezersDirty(), [&](TweezersDirty* tweezersDirty) {
        tweezersDirty->initTweezersDirty(image);
        return true;
    });
}

TweezersDirty::~TweezersDirty() = default;

void TweezersDirty::initTweezersDirty(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
