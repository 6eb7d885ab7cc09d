/*
 * Maps tooth indexes, patterns and stickers to picture paths, and applies pictures and colours to
 * sprites. The path functions only join strings, so they do not check that a name is empty or that
 * a file exists. Draw the tooth before its overlay, since the overlay is placed by the tooth's
 * current size.
 */
#include "pieces/ToothPictures.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"

using namespace engine;

namespace {

uint8_t wholeComponent(float value) {
    // NaN and infinities count as 0. Finite values are cut, then clamped, before the cast to a
    // byte: 254.9 gives 254, 300 gives 255 and -5 gives 0.
    if (!std::isfinite(value)) return 0;
    return static_cast<uint8_t>(std::clamp(std::trunc(value), 0.f, 255.f));
}

}  // namespace

std::string toothNameAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= LIST_TOOTH_NAME.size()) {
        log("tooth record: %d is not a tooth index", index);
        return "";
    }
    return LIST_TOOTH_NAME[static_cast<size_t>(index)];
}

std::string cleanToothPicture(const std::string& tooth) { return "images/partchar/teethclean/" + tooth + ".png"; }

std::string patternToothPicture(const std::string& pattern, const std::string& tooth) {
    return "images/popupteethsticker/stickerteeth/" + pattern + "/" + tooth + ".png";
}

std::string treatmentStickerPicture(const std::string& sticker) {
    return "images/popupteethsticker/" + sticker + ".png";
}

std::string decorationStickerPicture(const std::string& sticker) { return "images/stickerteeth/" + sticker + ".png"; }

bool anyColour(float red, float green, float blue) { return red != 0 || green != 0 || blue != 0; }

Color3B wholeColour(float red, float green, float blue) {
    return Color3B(wholeComponent(red), wholeComponent(green), wholeComponent(blue));
}

void drawToothPicture(Sprite* tooth, const std::string& picture, const Color3B& tint) {
    tooth->setTexture(picture);
    tooth->setColor(tint);
}

void drawStickerOverlay(Sprite* tooth, Sprite* sticker, const std::string& picture, float scale, float rotation) {
    if (!sticker) return;
    if (picture.empty()) {
        sticker->setVisible(false);
        return;
    }
    sticker->setTexture(picture);
    // Read after drawToothPicture() has set the texture. The position is in the tooth's own
    // coordinates, so a 60 by 40 tooth puts the sticker at (30, 20).
    const Size& size = tooth->getContentSize();
    sticker->setPosition(size.width / 2, size.height / 2);
    sticker->setScale(scale);
    sticker->setRotation(rotation);
    sticker->setVisible(true);
}
