/*
 * Keeps the look of each tooth as plain fields and works out picture, tint and sticker from them
 * when drawn. refillFromTeethSpecial rebuilds the shared list, copying treatment styles through
 * carryStyleOf. The getters and drawTooth then apply one order of precedence: treatment pattern,
 * painted pattern, clean tooth.
 */
#include "pieces/TeethPaint.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/TeethSpecial.h"
#include "pieces/ToothPictures.h"

using namespace engine;

RefVector<TeethPaint> TeethPaint::vector_teeth_paint;

namespace {

const TeethSpecial* specialRecordOf(int tooth) {
    for (const TeethSpecial* special : TeethSpecial::vector_teeth_special) {
        // The other record keeps its index as a float; small whole numbers are exact there, so
        // tooth 3 matches 3.0.
        if (special->index_teeth == static_cast<float>(tooth)) return special;
    }
    return nullptr;
}

}  // namespace

TeethPaint* TeethPaint::createTeethPaint() {
    return finishCreate(new (std::nothrow) TeethPaint(), [&](TeethPaint* record) {
        record->init();
        return true;
    });
}

void TeethPaint::initTeethPaint() {
    red = green = blue = 0;
    string_sticker.clear();
    is_teeth_clean = true;
    scale_sticker = 1.0f;
    rotation_sticker = 0;
    string_pattern.clear();
    is_sticker_paint = true;
}

std::string TeethPaint::getToothName() const { return toothNameAt(index_teeth); }

std::string TeethPaint::getToothPicture() const {
    if (!is_teeth_clean) return patternToothPicture(string_sticker, getToothName());
    if (!string_pattern.empty()) return patternToothPicture(string_pattern, getToothName());
    return cleanToothPicture(getToothName());
}

// Red 255 tints a clean tooth, but once string_pattern is set the same record gives white.
bool TeethPaint::isTinted() const { return is_teeth_clean && string_pattern.empty() && anyColour(red, green, blue); }

Color3B TeethPaint::getTint() const { return isTinted() ? wholeColour(red, green, blue) : Color3B::WHITE; }

bool TeethPaint::hasSticker() const { return is_teeth_clean && !string_sticker.empty(); }

std::string TeethPaint::getStickerPicture() const {
    if (!hasSticker()) return std::string();
    return is_sticker_paint ? decorationStickerPicture(string_sticker) : treatmentStickerPicture(string_sticker);
}

void TeethPaint::drawTooth(Sprite* tooth, Sprite* sticker) const {
    drawToothPicture(tooth, getToothPicture(), getTint());
    drawStickerOverlay(tooth, sticker, getStickerPicture(), scale_sticker, rotation_sticker);
}

void TeethPaint::carryStyleOf(const TeethSpecial& special) {
    // An unclean tooth shows only its pattern, so tint, scale and rotation are not copied.
    if (!special.is_teeth_clean) {
        is_teeth_clean = false;
        string_sticker = special.string_sticker;
        return;
    }
    if (anyColour(special.red, special.green, special.blue)) {
        // The treatment's channels go through a Color3B, so whole values are stored.
        const Color3B tint = wholeColour(special.red, special.green, special.blue);
        red = tint.r;
        green = tint.g;
        blue = tint.b;
    }
    if (!special.string_sticker.empty()) {
        string_sticker = special.string_sticker;
        scale_sticker = special.scale_sticker;
        rotation_sticker = special.rotation_sticker;
        // Makes getStickerPicture look among the treatment's pictures.
        is_sticker_paint = false;
    }
}

void TeethPaint::refillFromTeethSpecial() {
    vector_teeth_paint.clear();
    for (size_t tooth = 0; tooth < LIST_TOOTH_NAME.size(); ++tooth) {
        TeethPaint* record = createTeethPaint();
        if (!record) continue;
        // Set before the lookup, which searches by this index.
        record->index_teeth = static_cast<int>(tooth);
        if (const TeethSpecial* special = specialRecordOf(record->index_teeth)) record->carryStyleOf(*special);
        vector_teeth_paint.pushBack(record);
    }
}
