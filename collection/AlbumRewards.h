#pragma once

#include <string>

#include "base/Vec2.h"
#include "collection/AlbumNodes.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The album's reward presentation: a gift box opens over the dimmed album,
// the reward sticker grows out of it and shrinks into the current
// character's sticker button, then the stamp just earned jumps in from the
// right and lands on its item button (or the letter-logo badge). Each step
// starts the next through timed-action callbacks on the album's nodes, so
// the album must keep this object alive as long as itself.
class AlbumRewards {
public:
    static const int kZOrderButton = 150;
    static const int kZOrderDimmer = 1000;
    static const int kZOrderGiftBack = 1300;
    static const int kZOrderStickerBig = 1350;
    static const int kZOrderGiftFront = 1400;

    // Starts the presentation on the album's nodes (a copy is kept for the
    // later steps).
    void createCongratulationSticker(const AlbumNodes& nodes);

    // The steps, in order; each is started by the one before.
    void actionCreateStickerAchivement();
    void showStickerFromBox();
    void moveForSticker();
    void setShowStickerButton();
    void actionStampDone();
    void showEffectStamp();
    void changeTextureForButton();
    void hideBackgroundNoTouch();

    // The landing target of the stamp `key` on the current character's page;
    // leaves it unchanged when no item button carries the key.
    void configStamp(const std::string& key);

    // Seconds from the start until the sticker comes out of the box: the
    // gift box front's "xuathien", "idle" and "click".
    static float giftOpeningDuration(const engine::SkeletonAnimation* front);

    // Endless wing swing and badge bob.
    static void actionForLetterLogo(engine::Sprite* badge, engine::Sprite* leftWing, engine::Sprite* rightWing);
    // False only while a special stamp just earned outside a challenge is
    // being presented for that character: its badge waits for the landing.
    static bool checkActionForLetterLogo(int index);
    // "" below 20 special stamps, else the wing picture for that count.
    static std::string wingPictureForCount(int count);
    // Adds a pair of wings (tags 0 and 1) of the picture to `carrier`.
    static void addWings(engine::Sprite* carrier, const std::string& picture, engine::Sprite** left = nullptr,
                         engine::Sprite** right = nullptr);

    const AlbumNodes& nodes() const { return nodes_; }

    engine::Sprite* sprite_stamp_effect = nullptr;
    engine::Sprite* sprite_stamp = nullptr;
    float scale_stamp = 1;
    float rotation_stamp = 0;
    engine::Vec2 position_stamp;
    engine::SkeletonAnimation* gift_box_back = nullptr;
    engine::SkeletonAnimation* gift_box_front = nullptr;
    engine::Sprite* sticker_big = nullptr;

private:
    std::string awardedStampKey() const;
    engine::Button* currentItemButton(const std::string& key) const;
    engine::Sprite* currentBadge() const;
    engine::Button* currentStickerButton() const;
    engine::Vec2 commonStickerButtonPosition() const;
    engine::SkeletonAnimation* createGiftBoxHalf(const char* json, const char* atlas, int z);
    void updateBadgeOnLanding(engine::Sprite* badge);

    AlbumNodes nodes_;
};
