#pragma once

#include <string>

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class PopupCollection;

// The album's reward presentation: a gift box opens over the dimmed album,
// the reward sticker grows out of it and shrinks into the current
// character's sticker button, then the stamp just earned jumps in from the
// right and lands on its item button (or the letter-logo badge). Each step
// starts the next through timed-action callbacks on the album's child nodes;
// the state (gift box, sticker, stamp and its target) is the album's.
class AlbumRewards {
public:
    // Starts the presentation.
    static void createCongratulationSticker(PopupCollection& album);

    // The steps, in order; each is started by the one before.
    static void actionCreateStickerAchivement(PopupCollection& album);
    static void showStickerFromBox(PopupCollection& album);
    static void moveForSticker(PopupCollection& album);
    static void setShowStickerButton(PopupCollection& album);
    static void actionStampDone(PopupCollection& album);
    static void showEffectStamp(PopupCollection& album);
    static void changeTextureForButton(PopupCollection& album);
    static void hideBackgroundNoTouch(PopupCollection& album);

    // The landing target of the stamp `key` on the current character's page;
    // left unchanged when no item button carries the key.
    static void configStamp(PopupCollection& album, const std::string& key);

    // Endless wing swing and badge bob (any of the three may be null).
    static void actionForLetterLogo(PopupCollection& album, engine::Sprite* badge, engine::Sprite* left_wing,
                                    engine::Sprite* right_wing);
    // False only while a special stamp just earned outside a challenge is
    // being presented for that character: its badge waits for the landing.
    static bool checkActionForLetterLogo(int index);

    // Seconds until the sticker comes out of the box: the gift box front's
    // "xuathien", "idle" and "click".
    static float giftOpeningDuration(const engine::SkeletonAnimation* front);
    // "" below 20 special stamps, else the wing picture for that count.
    static std::string wingPictureForCount(int count);
    // Adds a pair of wings (tags 0 and 1) of the picture to `carrier`.
    static void addWings(engine::Sprite* carrier, const std::string& picture, engine::Sprite** left = nullptr,
                         engine::Sprite** right = nullptr);
};
