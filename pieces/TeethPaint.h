#pragma once

#include <string>

#include "base/Color3B.h"
#include "base/RefVector.h"
#include "core/scene/Node.h"

namespace engine {
class Sprite;
}
class TeethSpecial;

// The decoration of one tooth, from the decoration scene to the photo
// studio. A reference-counted record: it is never added to a scene.
//
// Drawing rule: a clean tooth (is_teeth_clean) is the clean tooth picture,
// or the picture of string_pattern when that is set (then untinted), else
// tinted when any colour component is not 0; the sticker string_sticker,
// when set, lies on its centre. A tooth that is not clean shows the pattern
// named by string_sticker, untinted and without sticker.
class TeethPaint : public engine::Node {
public:
    static TeethPaint* createTeethPaint();
    // Every field but index_teeth back to its default.
    void initTeethPaint();

    // LIST_TOOTH_NAME at index_teeth; "" (logged) when the index is not a tooth.
    std::string getToothName() const;
    std::string getToothPicture() const;
    bool isTinted() const;
    // The tint; white when the tooth is not tinted.
    engine::Color3B getTint() const;
    bool hasSticker() const;
    // From the decoration scene's stickers when is_sticker_paint, else from
    // the treatment's.
    std::string getStickerPicture() const;

    // Gives `tooth` its picture and tint, and `sticker` (a child of the tooth,
    // may be null) its picture, place, scale and rotation, or hides it.
    void drawTooth(engine::Sprite* tooth, engine::Sprite* sticker) const;

    // Empties vector_teeth_paint and makes one record per tooth in tooth
    // order, carrying over the style of each tooth that has a record in
    // TeethSpecial::vector_teeth_special.
    static void refillFromTeethSpecial();

    std::string getClassName() const override { return "TeethPaint"; }

    float red = 0;
    float green = 0;
    float blue = 0;
    // The sticker while the tooth is clean; the treatment's pattern otherwise.
    std::string string_sticker;
    bool is_teeth_clean = true;
    int index_teeth = 0;
    float scale_sticker = 1.0f;
    float rotation_sticker = 0;  // degrees
    // The pattern painted in the decoration scene.
    std::string string_pattern;
    // True: the sticker was placed in the decoration scene.
    bool is_sticker_paint = true;

    // One record per tooth of the decoration scene, each retained while it is
    // in the list.
    static engine::RefVector<TeethPaint> vector_teeth_paint;

protected:
    TeethPaint() = default;

private:
    void carryStyleOf(const TeethSpecial& special);
};
