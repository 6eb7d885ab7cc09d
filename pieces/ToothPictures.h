#pragma once

#include <string>

#include "base/Color3B.h"

namespace engine {
class Sprite;
}

// Picture names and drawing steps shared by the per-tooth records.

// LIST_TOOTH_NAME at `index`; "" (logged) when it is not a tooth index.
std::string toothNameAt(int index);
// "images/partchar/teethclean/<tooth>.png"
std::string cleanToothPicture(const std::string& tooth);
// "images/popupteethsticker/stickerteeth/<pattern>/<tooth>.png"
std::string patternToothPicture(const std::string& pattern, const std::string& tooth);
// "images/popupteethsticker/<sticker>.png": a sticker chosen in the treatment.
std::string treatmentStickerPicture(const std::string& sticker);
// "images/stickerteeth/<sticker>.png": a sticker placed in the decoration scene.
std::string decorationStickerPicture(const std::string& sticker);

bool anyColour(float red, float green, float blue);
// Each component cut to a whole number and kept in 0..255.
engine::Color3B wholeColour(float red, float green, float blue);

// The tooth shows `picture`, tinted with `tint` (white for none).
void drawToothPicture(engine::Sprite* tooth, const std::string& picture, const engine::Color3B& tint);
// The overlay (may be null) shows `picture` on the tooth's centre, scaled and
// rotated; an empty picture hides it.
void drawStickerOverlay(engine::Sprite* tooth, engine::Sprite* sticker, const std::string& picture, float scale,
                        float rotation);
