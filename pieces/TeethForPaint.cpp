/*
 * Creates a tooth sprite together with the hidden overlay that later shows its sticker.
 */
#include "pieces/TeethForPaint.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

using namespace engine;

TeethForPaint* TeethForPaint::createTeethForPaint(const std::string& image) {
    return finishCreate(new (std::nothrow) TeethForPaint(), [&](TeethForPaint* tooth) {
        tooth->initTeethForPaint(image);
        return true;
    });
}

TeethForPaint::~TeethForPaint() = default;

void TeethForPaint::initTeethForPaint(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_enable_paint = true;
    // Reusing the overlay on a second call keeps a single child instead of stacking another.
    if (sprite_sticker) {
        sprite_sticker->setTexture(image);
    } else {
        sprite_sticker = Sprite::create(image);
        addChild(sprite_sticker);
    }
    // Read after the picture is loaded, since the size follows it; half of it is the centre in the
    // tooth's own coordinates.
    const Size& size = getContentSize();
    sprite_sticker->setPosition(size.width / 2, size.height / 2);
    sprite_sticker->setVisible(false);
    is_teeth_clean = true;
}
