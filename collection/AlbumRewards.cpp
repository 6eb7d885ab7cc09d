#include "collection/AlbumRewards.h"

#include <cmath>

#include "base/Log.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "label/Label.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/UserDefault.h"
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
const float kPi = 3.14159265358979f;

std::string donePicture(const std::string& key) { return "images/collectiondone/" + key + ".png"; }

std::string bigStickerPicture(const std::string& sticker) {
    return "images/stickerachivement/big/" + sticker + ".png";
}

std::string currentName() {
    if (Lib::index_of_char < 0 || Lib::index_of_char >= static_cast<int>(LIST_CHARACTER.size())) return "";
    return LIST_CHARACTER[Lib::index_of_char];
}

int specialStampCount() { return UserDefault::getInstance()->getIntegerForKey((currentName() + "_STAMP").c_str(), 0); }

template <typename T>
T* atCurrent(const std::vector<T*>& list) {
    const int index = Lib::index_of_char;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index];
}

}  // namespace

void AlbumRewards::createCongratulationSticker(const AlbumNodes& nodes) {
    nodes_ = nodes;
    if (!nodes_.album) {
        log("AlbumRewards: no album to present the reward on");
        return;
    }
    Lib::playSoundOne(kGiftSound);
    if (nodes_.dimmer) {
        nodes_.dimmer->setVisible(true);
        nodes_.dimmer->setOpacity(255);
    }
    actionCreateStickerAchivement();
}

SkeletonAnimation* AlbumRewards::createGiftBoxHalf(const char* json, const char* atlas, int z) {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    SkeletonAnimation* half = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
    half->setSkin("default");
    half->setToSetupPose();
    half->update(0);
    half->setScale(0.5f * s);
    half->setAnimation(0, "xuathien", false);
    half->addAnimation(0, "idle", false, 0);
    half->addAnimation(0, "click", false, 0);
    half->addAnimation(0, "open", false, 0);
    half->addAnimation(0, "idle2", true, 0);
    half->setPosition(window.width / 2, window.height / 2 - 500 * s);
    nodes_.album->addChild(half, z);
    return half;
}

float AlbumRewards::giftOpeningDuration(const SkeletonAnimation* front) {
    if (!front) return 0;
    return front->getAnimationDuration("xuathien") + front->getAnimationDuration("idle") +
           front->getAnimationDuration("click");
}

void AlbumRewards::actionCreateStickerAchivement() {
    gift_box_back = createGiftBoxHalf(kGiftBackJson, kGiftBackAtlas, kZOrderGiftBack);
    gift_box_front = createGiftBoxHalf(kGiftFrontJson, kGiftFrontAtlas, kZOrderGiftFront);
    gift_box_front->runAction(Sequence::create(DelayTime::create(giftOpeningDuration(gift_box_front)),
                                               CallFunc::create([this] { showStickerFromBox(); })));
}

void AlbumRewards::showStickerFromBox() {
    const float s = Lib::scale_of_sprite;
    Lib::playSoundOne(kStickerSound);
    sticker_big = Sprite::create(bigStickerPicture(Lib::string_for_sticker_of_char));
    sticker_big->setScale(0.126f * s);
    sticker_big->setAnchorPoint(Vec2(0.5f, 0));
    sticker_big->setPosition(Lib::window_object.width / 2, gift_box_back->getPositionY() + 500 * s);
    nodes_.album->addChild(sticker_big, kZOrderStickerBig);

    Sprite* sticker = sticker_big;
    sticker->runAction(Sequence::create(MoveBy::create(2, Vec2(0, 50 * s)), CallFunc::create([sticker] {
                                            sticker->setLocalZOrder(kZOrderGiftFront);
                                        })));
    sticker->runAction(Sequence::create(ScaleTo::create(1, s), ScaleTo::create(0.2f, s, 1.3f * s),
                                        ScaleTo::create(0.2f, s), DelayTime::create(1),
                                        CallFunc::create([this] { moveForSticker(); })));
}

void AlbumRewards::moveForSticker() {
    if (nodes_.dimmer) nodes_.dimmer->setOpacity(0);
    if (gift_box_back) gift_box_back->setVisible(false);
    if (gift_box_front) gift_box_front->setVisible(false);
    sticker_big->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, 0), MoveTo::create(0.5f, commonStickerButtonPosition())),
        CallFunc::create([this] { setShowStickerButton(); })));
}

void AlbumRewards::setShowStickerButton() {
    ParticleSystemQuad* burst = ParticleSystemQuad::create(kBurstPlist);
    if (!burst) burst = ParticleSystemQuad::create();
    burst->setTexture(TextureCache::getInstance()->addImage(kBurstPicture));
    burst->setPosition(commonStickerButtonPosition());
    nodes_.album->addChild(burst, kZOrderDimmer);

    Button* button = currentStickerButton();
    if (!button || button->isVisible()) {
        actionStampDone();
        return;
    }
    button->setVisible(true);
    button->setOpacity(0);
    button->runAction(Sequence::create(FadeIn::create(0.5f), CallFunc::create([this] { actionStampDone(); })));
}

void AlbumRewards::actionStampDone() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    sprite_stamp_effect = Sprite::create(kStampFlash);
    sprite_stamp_effect->setScale(s);
    sprite_stamp_effect->setVisible(false);
    nodes_.album->addChild(sprite_stamp_effect, kZOrderButton);

    std::string picture;
    if (Lib::is_achivement) {
        picture = donePicture(Lib::string_check_name_tool);
        configStamp(Lib::string_check_name_tool);
    } else {
        picture = Lib::check_stamp_special ? kSpecialStamp : donePicture(Lib::string_key_stamp);
        configStamp(Lib::string_key_stamp);
    }

    sprite_stamp = Sprite::create(picture);
    sprite_stamp->setScale(scale_stamp);
    sprite_stamp->setRotation(rotation_stamp);
    sprite_stamp->setPosition(window.width + 1.5f * sprite_stamp->getContentSize().width * s, window.height / 2);
    if (!Lib::is_achivement && Lib::check_stamp_special) {
        const std::string wings = wingPictureForCount(specialStampCount());
        if (!wings.empty()) addWings(sprite_stamp, wings);
    }
    nodes_.album->addChild(sprite_stamp, kZOrderButton);
    sprite_stamp->runAction(Sequence::create(
        JumpTo::create(0.75f, Vec2(window.width / 2, window.height / 2), 50 * s, 1),
        JumpTo::create(0.75f, position_stamp, 10 * s, 1), CallFunc::create([this] { showEffectStamp(); }),
        ScaleTo::create(0.1f, 1.05f * scale_stamp), ScaleTo::create(0.1f, scale_stamp),
        CallFunc::create([this] {
            sprite_stamp = nullptr;
            changeTextureForButton();
            hideBackgroundNoTouch();
        }),
        RemoveSelf::create()));
}

void AlbumRewards::showEffectStamp() {
    if (!sprite_stamp_effect) return;
    const float s = Lib::scale_of_sprite;
    sprite_stamp_effect->setPosition(position_stamp);
    sprite_stamp_effect->setVisible(true);
    sprite_stamp_effect->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f * s), ScaleTo::create(0.1f, s),
                                                    Hide::create(),
                                                    CallFunc::create([this] { sprite_stamp_effect = nullptr; }),
                                                    RemoveSelf::create()));
}

void AlbumRewards::changeTextureForButton() {
    Lib::playSoundOne(kStampSound);
    if (Lib::check_stamp_special) {
        if (Sprite* badge = currentBadge()) updateBadgeOnLanding(badge);
        return;
    }
    const std::string key = awardedStampKey();
    if (Button* button = currentItemButton(key)) {
        const std::string picture = donePicture(key);
        button->loadTextures(picture, picture, picture, Widget::TextureResType::LOCAL);
    }
}

void AlbumRewards::updateBadgeOnLanding(Sprite* badge) {
    badge->setVisible(true);
    const int count = specialStampCount();
    int shown = count;
    if (badge->getChildrenCount() >= 2) {
        auto* left = dynamic_cast<Sprite*>(badge->getChildByTag(kLeftWingTag));
        auto* right = dynamic_cast<Sprite*>(badge->getChildByTag(kRightWingTag));
        const std::string wings = wingPictureForCount(count);
        if (!wings.empty()) {
            if (left) left->setTexture(wings);
            if (right) right->setTexture(wings);
        }
        if (count >= kShownCountCap) shown = kShownCountCap;
        actionForLetterLogo(badge, left, right);
    } else if (count == 20) {
        Sprite* left = nullptr;
        Sprite* right = nullptr;
        addWings(badge, wingPictureForCount(count), &left, &right);
        actionForLetterLogo(badge, left, right);
    }
    if (auto* label = dynamic_cast<Label*>(badge->getChildByTag(kCountLabelTag)))
        label->setString(std::to_string(shown));
}

void AlbumRewards::hideBackgroundNoTouch() {
    if (nodes_.dimmer) nodes_.dimmer->setVisible(false);
}

void AlbumRewards::configStamp(const std::string& key) {
    if (Lib::check_stamp_special) {
        if (Sprite* badge = currentBadge()) {
            scale_stamp = Lib::scale_of_sprite;
            rotation_stamp = badge->getRotation();
            position_stamp = badge->getPosition();
        }
        return;
    }
    if (Button* button = currentItemButton(key)) {
        scale_stamp = button->getScale();
        rotation_stamp = button->getRotation();
        position_stamp = button->getPosition();
    }
}

void AlbumRewards::actionForLetterLogo(Sprite* badge, Sprite* leftWing, Sprite* rightWing) {
    if (leftWing)
        leftWing->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, -20))));
    if (rightWing)
        rightWing->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(0.5f, -10), RotateTo::create(0.5f, 20))));
    if (!badge) return;
    const float bob = 5 * Lib::scale_of_sprite;
    const float radians = badge->getRotation() * kPi / 180;
    const Vec2 along(bob * std::sin(radians), bob * std::cos(radians));
    const Vec2 at = badge->getPosition();
    badge->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, at + along), MoveTo::create(0.5f, at - along))));
}

bool AlbumRewards::checkActionForLetterLogo(int index) {
    return !(!Lib::is_achivement && Lib::is_done_achivement && Lib::check_stamp_special &&
             Lib::index_of_char == index);
}

std::string AlbumRewards::wingPictureForCount(int count) {
    if (count < 20) return "";
    if (count < 50) return "images/small_wing_1.png";
    if (count < 99) return "images/small_wing_2.png";
    return "images/small_wing_3.png";
}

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

std::string AlbumRewards::awardedStampKey() const {
    return Lib::is_achivement ? Lib::string_check_name_tool : Lib::string_key_stamp;
}

Button* AlbumRewards::currentItemButton(const std::string& key) const {
    const int index = Lib::index_of_char;
    if (index < 0 || index >= static_cast<int>(nodes_.item_buttons.size())) return nullptr;
    for (Button* button : nodes_.item_buttons[index])
        if (button && button->getName() == key) return button;
    return nullptr;
}

Sprite* AlbumRewards::currentBadge() const { return atCurrent(nodes_.letter_logos); }

Button* AlbumRewards::currentStickerButton() const { return atCurrent(nodes_.sticker_buttons); }

Vec2 AlbumRewards::commonStickerButtonPosition() const {
    if (nodes_.sticker_buttons.empty() || !nodes_.sticker_buttons[0]) return Vec2();
    return nodes_.sticker_buttons[0]->getPosition();
}
