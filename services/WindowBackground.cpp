/*
 * Fits a picture to the window and centres it, for backgrounds and popup shades alike.
 */
#include "services/WindowBackground.h"

#include "core/scene/Sprite.h"
#include "services/Lib.h"

using namespace engine;

Sprite* WindowBackground::addTo(Node* parent, const std::string& picture) {
    Sprite* sprite = Sprite::create(picture);
    stretch(sprite);
    parent->addChild(sprite, 0);
    return sprite;
}

void WindowBackground::stretch(Sprite* sprite) {
    const Size window = Lib::window_object;
    const Size picture = sprite->getContentSize();
    // Each axis has its own scale, so proportions may change: a 500 by 1000 picture in a 1000 by
    // 1000 window is scaled by 2 and 1. An empty picture keeps its scale, avoiding a division by
    // zero.
    if (picture.width > 0 && picture.height > 0)
        sprite->setScale(window.width / picture.width, window.height / picture.height);
    sprite->setPosition(window.width / 2, window.height / 2);
}
