#pragma once

#include <string>

#include "base/Color3B.h"
#include "base/RefVector.h"
#include "core/scene/Node.h"

namespace engine {
class Sprite;
}

// The style of a tooth that the treatment replaced, carried to the in-mouth
// treatment and the decoration scene. A reference-counted record: it is
// never added to a scene.
//
// Drawing rule: a clean tooth (is_teeth_clean) is the clean tooth picture,
// tinted when any colour component is not 0, with the sticker string_sticker
// on its centre when that is not empty; otherwise string_sticker names a
// pattern whose picture replaces the tooth, untinted and without sticker.
class TeethSpecial : public engine::Node {
public:
    static TeethSpecial* createTeethSpecial();
    // Every field but index_teeth back to its default.
    void initTeethSpecial();

    // LIST_TOOTH_NAME at index_teeth; "" (logged) when the index is not a tooth.
    std::string getToothName() const;
    std::string getToothPicture() const;
    bool isTinted() const;
    // The tint with each component cut to a whole number in 0..255; white
    // when the tooth is not tinted.
    engine::Color3B getTint() const;
    bool hasSticker() const;
    std::string getStickerPicture() const;

    // Gives `tooth` its picture and tint, and `sticker` (a child of the tooth,
    // may be null) its picture, place, scale and rotation, or hides it.
    void drawTooth(engine::Sprite* tooth, engine::Sprite* sticker) const;
    // A new tooth sprite drawn by the rule, with its sticker as a child when
    // it has one.
    engine::Sprite* createToothSprite() const;

    std::string getClassName() const override { return "TeethSpecial"; }

    float red = 0;
    float green = 0;
    float blue = 0;
    // A tooth index 0..15 held as a float.
    float index_teeth = 0;
    float rotation_sticker = 0;  // degrees
    float scale_sticker = 1.0f;
    bool is_teeth_clean = true;
    std::string string_sticker;

    // The teeth of the current run that the treatment replaced; each record
    // is retained while it is in the list. Emptied when a run starts.
    static engine::RefVector<TeethSpecial> vector_teeth_special;

protected:
    TeethSpecial() = default;
};
