/*
 * Builds a hidden sprite that carries a single cleaning flag.
 */
#include "pieces/Vaacum.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Vaacum* Vaacum::createVaacum() {
    return finishCreate(new (std::nothrow) Vaacum(), [&](Vaacum* vaacum) {
        vaacum->initVaacum();
        return true;
    });
}

Vaacum::~Vaacum() = default;

void Vaacum::initVaacum() {
    initWithFile("images/anchor.png");
    // Part of the initialisation, so starting over also hides a sprite that was shown meanwhile.
    setVisible(false);
    is_clean = false;
}
