/*
 * Changes a tooth sprite and its record in step for a colour, a pattern, a sticker or an erase.
 * Each of these four operations first takes a tooth that still shows a treatment style back to its
 * clean picture through cleanTreatmentStyle, then applies its own change to both. isDone reads the
 * records alone, so a change made just to the sprite would not count there.
 */
#include "studio/ToothDecoration.h"

#include "base/Color3B.h"
#include "pieces/TeethForPaint.h"
#include "pieces/TeethPaint.h"
#include "pieces/ToothPictures.h"

using namespace engine;

// The early return matters: on a clean tooth, setting the clean picture again would wipe a pattern
// that the record still names.
void ToothDecoration::cleanTreatmentStyle(TeethForPaint* tooth, TeethPaint* record) {
    if (tooth->is_teeth_clean) return;
    tooth->is_teeth_clean = true;
    record->is_teeth_clean = true;
    tooth->setTexture(cleanToothPicture(record->getToothName()));
}

void ToothDecoration::paintColour(TeethForPaint* tooth, TeethPaint* record, int r, int g, int b) {
    if (!tooth->is_teeth_clean) {
        cleanTreatmentStyle(tooth, record);
        // On an unclean tooth this name belongs to the treatment style, so it goes too; on a clean
        // tooth a stamped sticker stays.
        record->string_sticker.clear();
    }
    if (!record->string_pattern.empty()) {
        tooth->setTexture(cleanToothPicture(record->getToothName()));
        record->string_pattern.clear();
    }
    tooth->setColor(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    record->red = static_cast<float>(r);
    record->green = static_cast<float>(g);
    record->blue = static_cast<float>(b);
}

void ToothDecoration::paintPattern(TeethForPaint* tooth, TeethPaint* record, const std::string& pattern) {
    if (!tooth->is_teeth_clean) {
        cleanTreatmentStyle(tooth, record);
        record->string_sticker.clear();
    }
    record->string_pattern = pattern;
    tooth->setTexture(patternToothPicture(pattern, record->getToothName()));
    tooth->setColor(Color3B::WHITE);
}

void ToothDecoration::stampSticker(TeethForPaint* tooth, TeethPaint* record, const std::string& sticker) {
    cleanTreatmentStyle(tooth, record);
    if (Sprite* overlay = tooth->sprite_sticker) {
        overlay->setTexture(decorationStickerPicture(sticker));
        // The overlay may still have another size and angle, so both are reset to the values the
        // record gets below.
        overlay->setScale(1);
        overlay->setRotation(0);
        overlay->setVisible(true);
    }
    record->string_sticker = sticker;
    record->scale_sticker = 1.0f;
    record->rotation_sticker = 0;
    record->is_sticker_paint = true;
}

void ToothDecoration::erase(TeethForPaint* tooth, TeethPaint* record) {
    cleanTreatmentStyle(tooth, record);
    if (!record->string_pattern.empty()) {
        tooth->setTexture(cleanToothPicture(record->getToothName()));
        record->string_pattern.clear();
    }
    tooth->setColor(Color3B::WHITE);
    record->string_sticker.clear();
    record->red = record->green = record->blue = 0;
    if (tooth->sprite_sticker) tooth->sprite_sticker->setVisible(false);
}

bool ToothDecoration::isDone(const RefVector<TeethPaint>& records) {
    for (const TeethPaint* record : records) {
        // Erase stores 0, 0, 0, so that triple means no colour: 255, 0, 0 counts as coloured, a
        // pattern alone does not.
        const bool coloured = record->red != 0 || record->green != 0 || record->blue != 0;
        if (!record->is_teeth_clean || record->string_sticker.empty() || !coloured) return false;
    }
    return true;
}
