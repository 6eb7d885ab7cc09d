/*
 * Turns one record's stored style into the sprites that show it. The queries build on each other:
 * getToothName() feeds getToothPicture(), isTinted() decides getTint(), and hasSticker() decides
 * getStickerPicture(). drawTooth() reads them afresh and passes the results to the shared drawing
 * functions, so a changed field shows only after another drawTooth() call.
 */
#include "pieces/TeethSpecial.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/scene/Sprite.h"
#include "pieces/ToothPictures.h"

using namespace engine;

RefVector<TeethSpecial> TeethSpecial::vector_teeth_special;

TeethSpecial* TeethSpecial::createTeethSpecial() {
    return finishCreate(new (std::nothrow) TeethSpecial(), [&](TeethSpecial* record) {
        record->init();
        return true;
    });
}

void TeethSpecial::initTeethSpecial() {
    red = green = blue = 0;
    rotation_sticker = 0;
    scale_sticker = 1.0f;
    is_teeth_clean = true;
    string_sticker.clear();
}

std::string TeethSpecial::getToothName() const {
    // Converting NaN or infinity to int is undefined in C++, so both become -1, which
    // toothNameAt() logs and answers with "". The cast below drops the fraction: 3.9 gives tooth
    // 3.
    if (!std::isfinite(index_teeth)) return toothNameAt(-1);
    return toothNameAt(static_cast<int>(index_teeth));
}

std::string TeethSpecial::getToothPicture() const {
    return is_teeth_clean ? cleanToothPicture(getToothName()) : patternToothPicture(string_sticker, getToothName());
}

bool TeethSpecial::isTinted() const { return is_teeth_clean && anyColour(red, green, blue); }

Color3B TeethSpecial::getTint() const { return isTinted() ? wholeColour(red, green, blue) : Color3B::WHITE; }

bool TeethSpecial::hasSticker() const { return is_teeth_clean && !string_sticker.empty(); }

std::string TeethSpecial::getStickerPicture() const {
    return hasSticker() ? treatmentStickerPicture(string_sticker) : std::string();
}

void TeethSpecial::drawTooth(Sprite* tooth, Sprite* sticker) const {
    drawToothPicture(tooth, getToothPicture(), getTint());
    drawStickerOverlay(tooth, sticker, getStickerPicture(), scale_sticker, rotation_sticker);
}

Sprite* TeethSpecial::createToothSprite() const {
    Sprite* tooth = Sprite::create();
    Sprite* sticker = nullptr;
    // The child is made only for a record with a sticker; drawStickerOverlay() accepts the null
    // left otherwise.
    if (hasSticker()) {
        sticker = Sprite::create();
        tooth->addChild(sticker);
    }
    drawTooth(tooth, sticker);
    return tooth;
}
