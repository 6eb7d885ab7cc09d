/*
 * Plays the reward on the album: a gift box opens, a sticker flies to its button, then a stamp
 * jumps to its place and the picture there is updated. Each stage starts the next through a
 * callback at the end of an action sequence. The nodes and the stamp's target are kept in the
 * PopupCollection between stages, while Lib's globals tell which character, key and kind of stamp
 * are meant. The callbacks hold the album by plain pointer, so it must outlive the running
 * sequences.
 */
#include "collection/AlbumRewards.h"

#include <cmath>

#include "collection/PopupCollection.h"
#include "collection/StampLists.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "label/Label.h"
#include "particles/ParticleSystemQuad.h"
#include "services/Lib.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kGiftSound = "sounds/gift.mp3";
const char* const kStickerSound = "sounds/sticker.mp3";
const char* const kStampSound = "sounds/stamp.mp3";
const char* const kGiftBackJson = "images/spine/gift/qua_sau.json";
const char* const kGiftBackAtlas = "images/spine/gift/qua_sau.atlas";
const char* const kGiftFrontJson = "images/spine/gift/qua_trc.json";
const char* const kGiftFrontAtlas = "images/spine/gift/qua_trc.atlas";
const char* const kBurstPlist = "particles/particle_done_one.plist";
const char* const kBurstPicture = "particles/particle_done_one.png";
const char* const kStampFlash = "images/stamp_effect.png";
const char* const kSpecialStamp = "images/letter_logo.png";
const int kLeftWingTag = 0;
const int kRightWingTag = 1;
const int kCountLabelTag = 2;
const int kShownCountCap = 99;
const int kBurstZOrder = 1000;
const float kPi = 3.14159265358979f;

std::string donePicture(const std::string& key) { return "images/collectiondone/" + key + ".png"; }

std::string bigStickerPicture(const std::string& sticker) {
    return "images/stickerachivement/big/" + sticker + ".png";
}

// An index outside the character list gives an empty name instead of an out-of-range read;
// specialStampCount then looks up the bare key "_STAMP".
std::string currentName() {
    if (Lib::index_of_char < 0 || Lib::index_of_char >= static_cast<int>(LIST_CHARACTER.size())) return "";
    return LIST_CHARACTER[Lib::index_of_char];
}

int specialStampCount() { return StampLists::storedCount(currentName() + "_STAMP"); }


// Lists may be shorter than the character list or hold null entries, so callers have to test the
// result.
template <typename T>
T* atCurrent(const std::vector<T*>& list) {
    const int index = Lib::index_of_char;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index];
}

// Every page's sticker button sits where HENRY's does.
Vec2 commonStickerButtonPosition(const PopupCollection& album) {
    if (album.list_button_sticker.empty() || !album.list_button_sticker[0]) return Vec2();
    return album.list_button_sticker[0]->getPosition();
}

// Finds the button by its stamp key on the current character's page. Null means a bad index or a
// key that this page lacks, and callers then leave the page unchanged.
Button* currentItemButton(PopupCollection& album, const std::string& key) {
    const int index = Lib::index_of_char;
    if (index < 0 || index >= PopupCollection::kPageCount) return nullptr;
    for (Button* button : album.pageNodes(index).list_button)
        if (button && button->getName() == key) return button;
    return nullptr;
}

// Both halves get the same place, scale and animation queue, so they move as one box; only the z
// order differs, which lets the sticker be drawn between them.
SkeletonAnimation* createGiftBoxHalf(PopupCollection& album, const char* json, const char* atlas, int z) {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    SkeletonAnimation* half = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
    half->setSkin("default");
    // The setup pose comes after the skin so that the slots pick up that skin's attachments, and
    // the zero-length update applies it before the first frame.
    half->setToSetupPose();
    half->update(0);
    half->setScale(0.5f * s);
    // setAnimation starts the track; the added entries follow one another without a delay, and the
    // last one loops.
    half->setAnimation(0, "xuathien", false);
    half->addAnimation(0, "idle", false, 0);
    half->addAnimation(0, "click", false, 0);
    half->addAnimation(0, "open", false, 0);
    half->addAnimation(0, "idle2", true, 0);
    half->setPosition(window.width / 2, window.height / 2 - 500 * s);
    album.addChild(half, z);
    return half;
}

// The special-stamp badge when the stamp lands: shown, wings set or grown,
// and the count.
void updateBadgeOnLanding(PopupCollection& album, Sprite* badge) {
    badge->setVisible(true);
    const int count = specialStampCount();
    int shown = count;
    // Two or more children mean that the wings are already there, so just their pictures change,
    // for example to small_wing_2 at a count of 50. A badge without wings gets its first pair when
    // the count is exactly 20.
    if (badge->getChildrenCount() >= 2) {
        auto* left = dynamic_cast<Sprite*>(badge->getChildByTag(kLeftWingTag));
        auto* right = dynamic_cast<Sprite*>(badge->getChildByTag(kRightWingTag));
        const std::string wings = AlbumRewards::wingPictureForCount(count);
        if (!wings.empty()) {
            if (left) left->setTexture(wings);
            if (right) right->setTexture(wings);
        }
        // With a count of 120 the label still reads 99.
        if (count >= kShownCountCap) shown = kShownCountCap;
        AlbumRewards::actionForLetterLogo(album, badge, left, right);
    } else if (count == 20) {
        Sprite* left = nullptr;
        Sprite* right = nullptr;
        AlbumRewards::addWings(badge, AlbumRewards::wingPictureForCount(count), &left, &right);
        AlbumRewards::actionForLetterLogo(album, badge, left, right);
    }
    if (auto* label = dynamic_cast<Label*>(badge->getChildByTag(kCountLabelTag)))
        label->setString(std::to_string(shown));
}

}  // namespace

void AlbumRewards::createCongratulationSticker(PopupCollection& album) {
    Lib::playSoundOne(kGiftSound);
    if (Sprite* dimmer = album.sprite_background_no_touch) {
        dimmer->setVisible(true);
        // moveForSticker leaves the dimmer at zero opacity, so an earlier reward would otherwise
        // keep it unseen here.
        dimmer->setOpacity(255);
    }
    actionCreateStickerAchivement(album);
}

void AlbumRewards::actionCreateStickerAchivement(PopupCollection& album) {
    album.gift_box_back = createGiftBoxHalf(album, kGiftBackJson, kGiftBackAtlas, album.z_order_gift_back);
    album.gift_box_front = createGiftBoxHalf(album, kGiftFrontJson, kGiftFrontAtlas, album.z_order_gift_front);
    PopupCollection* owner = &album;
    album.gift_box_front->runAction(
        Sequence::create(DelayTime::create(giftOpeningDuration(album.gift_box_front)),
                         CallFunc::create([owner] { showStickerFromBox(*owner); })));
}

// "open" is left out of the sum on purpose of timing: the sticker appears as that animation
// begins. With lengths of 1, 0.5 and 0.5 s the callback fires after 2 s.
float AlbumRewards::giftOpeningDuration(const SkeletonAnimation* front) {
    if (!front) return 0;
    return front->getAnimationDuration("xuathien") + front->getAnimationDuration("idle") +
           front->getAnimationDuration("click");
}

void AlbumRewards::showStickerFromBox(PopupCollection& album) {
    const float s = Lib::scale_of_sprite;
    Lib::playSoundOne(kStickerSound);
    Sprite* sticker = Sprite::create(bigStickerPicture(Lib::string_for_sticker_of_char));
    album.sticker_big = sticker;
    sticker->setScale(0.126f * s);
    // Anchored at its lower edge, the sticker grows upwards out of the box while that edge follows
    // the slow rise.
    sticker->setAnchorPoint(Vec2(0.5f, 0));
    const float boxY = album.gift_box_back ? album.gift_box_back->getPositionY() : Lib::window_object.height / 2 - 500 * s;
    // The box stands 500 * s below the window's centre, so adding the same amount puts the
    // sticker's lower edge at the centre.
    sticker->setPosition(Lib::window_object.width / 2, boxY + 500 * s);
    album.addChild(sticker, album.z_order_sticker_big);

    // Two sequences run side by side. The rise takes 2 s and then lifts the sticker to the front
    // half's z order; the scaling takes 1 + 0.2 + 0.2 s and waits 1 s, so moveForSticker starts at
    // 2.4 s, after that change.
    const int inFront = album.z_order_gift_front;
    sticker->runAction(Sequence::create(MoveBy::create(2, Vec2(0, 50 * s)),
                                        CallFunc::create([sticker, inFront] { sticker->setLocalZOrder(inFront); })));
    PopupCollection* owner = &album;
    sticker->runAction(Sequence::create(ScaleTo::create(1, s), ScaleTo::create(0.2f, s, 1.3f * s),
                                        ScaleTo::create(0.2f, s), DelayTime::create(1),
                                        CallFunc::create([owner] { moveForSticker(*owner); })));
}

void AlbumRewards::moveForSticker(PopupCollection& album) {
    // The dimmer becomes transparent but stays visible until hideBackgroundNoTouch runs after the
    // stamp.
    if (album.sprite_background_no_touch) album.sprite_background_no_touch->setOpacity(0);
    if (album.gift_box_back) album.gift_box_back->setVisible(false);
    if (album.gift_box_front) album.gift_box_front->setVisible(false);
    if (!album.sticker_big) return;
    PopupCollection* owner = &album;
    album.sticker_big->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, 0), MoveTo::create(0.5f, commonStickerButtonPosition(album))),
        CallFunc::create([owner] { setShowStickerButton(*owner); })));
}

void AlbumRewards::setShowStickerButton(PopupCollection& album) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create(kBurstPlist);
    // If the plist cannot be loaded, a default particle system takes its place, and the texture is
    // set by hand in both cases.
    if (!burst) burst = ParticleSystemQuad::create();
    burst->setTexture(TextureCache::getInstance()->addImage(kBurstPicture));
    burst->setPosition(commonStickerButtonPosition(album));
    album.addChild(burst, kBurstZOrder);

    Button* button = atCurrent(album.list_button_sticker);
    // A button that is already showing, or missing, needs no fade, so the stamp starts at once.
    // Otherwise the stamp waits for the 0.5 s fade.
    if (!button || button->isVisible()) {
        actionStampDone(album);
        return;
    }
    button->setVisible(true);
    // FadeIn raises the opacity, so the button has to start from zero to avoid a flash at full
    // strength.
    button->setOpacity(0);
    PopupCollection* owner = &album;
    button->runAction(
        Sequence::create(FadeIn::create(0.5f), CallFunc::create([owner] { actionStampDone(*owner); })));
}

void AlbumRewards::actionStampDone(PopupCollection& album) {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    album.sprite_stamp_effect = Sprite::create(kStampFlash);
    album.sprite_stamp_effect->setScale(s);
    album.sprite_stamp_effect->setVisible(false);
    album.addChild(album.sprite_stamp_effect, album.z_order_button);

    std::string picture;
    if (Lib::is_achivement) {
        picture = donePicture(Lib::string_check_name_tool);
        // configStamp has to run before the sprite is set up, because it stores the scale,
        // rotation and position that the stamp uses below. The same holds for the other branch.
        configStamp(album, Lib::string_check_name_tool);
    } else {
        picture = Lib::check_stamp_special ? kSpecialStamp : donePicture(Lib::string_key_stamp);
        configStamp(album, Lib::string_key_stamp);
    }

    Sprite* stamp = Sprite::create(picture);
    album.sprite_stamp = stamp;
    stamp->setScale(album.scale_stamp);
    stamp->setRotation(album.rotation_stamp);
    // Starts beyond the right edge: a window 1000 wide, a picture 200 wide and s = 1 give x =
    // 1300.
    stamp->setPosition(window.width + 1.5f * stamp->getContentSize().width * s, window.height / 2);
    if (!Lib::is_achivement && Lib::check_stamp_special) {
        const std::string wings = wingPictureForCount(specialStampCount());
        if (!wings.empty()) addWings(stamp, wings);
    }
    album.addChild(stamp, album.z_order_button);
    PopupCollection* owner = &album;
    // The stamp needs 0.75 s to the centre and 0.75 s to its target. The flash then runs alongside
    // the 0.2 s pulse, and the picture underneath changes about 1.7 s after the start.
    stamp->runAction(Sequence::create(
        JumpTo::create(0.75f, Vec2(window.width / 2, window.height / 2), 50 * s, 1),
        JumpTo::create(0.75f, album.position_stamp, 10 * s, 1),
        CallFunc::create([owner] { showEffectStamp(*owner); }), ScaleTo::create(0.1f, 1.05f * album.scale_stamp),
        ScaleTo::create(0.1f, album.scale_stamp), CallFunc::create([owner] {
            // Cleared before RemoveSelf, so the album never keeps a pointer to the removed sprite.
            owner->sprite_stamp = nullptr;
            changeTextureForButton(*owner);
            hideBackgroundNoTouch(*owner);
        }),
        RemoveSelf::create()));
}

void AlbumRewards::showEffectStamp(PopupCollection& album) {
    Sprite* flash = album.sprite_stamp_effect;
    if (!flash) return;
    const float s = Lib::scale_of_sprite;
    flash->setPosition(album.position_stamp);
    flash->setVisible(true);
    PopupCollection* owner = &album;
    flash->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f * s), ScaleTo::create(0.1f, s), Hide::create(),
                                      CallFunc::create([owner] { owner->sprite_stamp_effect = nullptr; }),
                                      RemoveSelf::create()));
}

// A special stamp changes the letter badge, an ordinary one the item button with its key. The
// sound plays in both cases, even if no node is found.
void AlbumRewards::changeTextureForButton(PopupCollection& album) {
    Lib::playSoundOne(kStampSound);
    if (Lib::check_stamp_special) {
        if (Sprite* badge = atCurrent(album.list_letter_logo)) updateBadgeOnLanding(album, badge);
        return;
    }
    const std::string key = Lib::is_achivement ? Lib::string_check_name_tool : Lib::string_key_stamp;
    if (Button* button = currentItemButton(album, key)) {
        const std::string picture = donePicture(key);
        // The same picture serves all three button states, so pressing the button does not bring
        // the unstamped one back.
        button->loadTextures(picture, picture, picture, Widget::TextureResType::LOCAL);
    }
}

void AlbumRewards::hideBackgroundNoTouch(PopupCollection& album) {
    if (album.sprite_background_no_touch) album.sprite_background_no_touch->setVisible(false);
}

// Takes the target from the node that will be stamped, the badge for a special stamp (the key is
// then ignored) or else the item button. If that node is missing, the album's previous values
// stay.
void AlbumRewards::configStamp(PopupCollection& album, const std::string& key) {
    if (Lib::check_stamp_special) {
        if (Sprite* badge = atCurrent(album.list_letter_logo)) {
            album.scale_stamp = Lib::scale_of_sprite;
            album.rotation_stamp = badge->getRotation();
            album.position_stamp = badge->getPosition();
        }
        return;
    }
    if (Button* button = currentItemButton(album, key)) {
        album.scale_stamp = button->getScale();
        album.rotation_stamp = button->getRotation();
        album.position_stamp = button->getPosition();
    }
}

// Starts endless motion; any of the three sprites may be null. The wings swing as mirror images,
// the left between 10 and -20 degrees, the right between -10 and 20.
void AlbumRewards::actionForLetterLogo(PopupCollection&, Sprite* badge, Sprite* left_wing, Sprite* right_wing) {
    if (left_wing)
        left_wing->runAction(
            RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, -20))));
    if (right_wing)
        right_wing->runAction(
            RepeatForever::create(Sequence::create(RotateTo::create(0.5f, -10), RotateTo::create(0.5f, 20))));
    if (!badge) return;
    const float bob = 5 * Lib::scale_of_sprite;
    const float radians = badge->getRotation() * kPi / 180;
    // Points along the badge's own upright axis: at rotation 0 it is (0, bob), at 90 degrees (bob,
    // 0), so a tilted badge bobs along its tilt.
    const Vec2 along(bob * std::sin(radians), bob * std::cos(radians));
    // The bob is centred on where the badge stands at this moment, so the badge must already be in
    // its final place.
    const Vec2 at = badge->getPosition();
    badge->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, at + along), MoveTo::create(0.5f, at - along))));
}

// False for just one badge: the current character's, when a special stamp has been earned outside
// an achievement run. Its motion is started by updateBadgeOnLanding when the stamp lands.
bool AlbumRewards::checkActionForLetterLogo(int index) {
    return !(!Lib::is_achivement && Lib::is_done_achivement && Lib::check_stamp_special &&
             Lib::index_of_char == index);
}

// The limits belong to the higher step: 19 gives none, 20 to 49 the first picture, 50 to 98 the
// second, 99 and more the third.
std::string AlbumRewards::wingPictureForCount(int count) {
    if (count < 20) return "";
    if (count < 50) return "images/small_wing_1.png";
    if (count < 99) return "images/small_wing_2.png";
    return "images/small_wing_3.png";
}

// The right wing is the left one mirrored. Flipping does not move the anchor, so anchor and
// position are mirrored by hand: 0.851 against 0.1489, 0.068 against 0.9319. The anchors are also
// the pivots of the swing, and the tags let updateBadgeOnLanding find the wings again.
void AlbumRewards::addWings(Sprite* carrier, const std::string& picture, Sprite** left, Sprite** right) {
    if (!carrier) return;
    const Size size = carrier->getContentSize();
    Sprite* leftWing = Sprite::create(picture);
    leftWing->setAnchorPoint(Vec2(0.851f, 0.2857f));
    leftWing->setTag(kLeftWingTag);
    leftWing->setPosition(0.068f * size.width, size.height / 2);
    carrier->addChild(leftWing);
    Sprite* rightWing = Sprite::create(picture);
    rightWing->setFlippedX(true);
    rightWing->setAnchorPoint(Vec2(0.1489f, 0.2857f));
    rightWing->setTag(kRightWingTag);
    rightWing->setPosition(0.9319f * size.width, size.height / 2);
    carrier->addChild(rightWing);
    if (left) *left = leftWing;
    if (right) *right = rightWing;
}
