#include "pieces/Vaacum.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Vaacum* Vaacum::createVaacum() {
    auto* vaacum = new (std::nothrow) Vaacum();
    if (!vaacum) return nullptr;
    vaacum->initVaacum();
    vaacum->autorelease();
    return vaacum;
}

Vaacum::~Vaacum() = default;

void Vaacum::initVaacum() {
    initWithFile("images/anchor.png");
    setVisible(false);
    is_clean = false;
}
