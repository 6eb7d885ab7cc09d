/*
 * Carries a card through its life: shown face up, turned over and back, zoomed and finally faded
 * out. Flips run as actions on the child sprites, while depth moves run on the card itself through
 * CardDepthTo, setDepth and applyDepth, so either kind can be stopped without the other. setSize
 * belongs before the first showing, since it scales the sprites and gives applyDepth the size it
 * centres on. The card's scale belongs to its depth: one set from outside is lost at the next
 * depth change.
 */
#include "minigames/Card.h"

#include <algorithm>
#include <new>

#include "base/Create.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/EaseIn.h"
#include "core/actions/EaseOut.h"
#include "core/actions/FadeIn.h"
#include "core/actions/FadeOut.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/scene/Sprite.h"
#include "minigames/CardDepthTo.h"
#include "minigames/FakeRotateY.h"

using namespace engine;

namespace {

const char* const kOpenFrame = "card_open.png";
const char* const kCloseFrame = "card_close.png";
const char* const kIconFrame = "card_icon.png";
const float kEaseRate = 1.0f;
// The eye's distance of the engine's default 3-D view: half the height over
// tan(30 degrees).
const float kEyeDistancePerHeight = 0.8660254f;

}  // namespace

Card* Card::create(const std::string& id) {
    return finishCreate(new (std::nothrow) Card(), [&](Card* card) { return card->initWithId(id); });
}

std::vector<std::string> Card::getTexture() { return {kOpenFrame, kCloseFrame, kIconFrame}; }

Card::~Card() = default;

bool Card::initWithId(const std::string& id) {
    if (!Layout::init()) return false;
    cardId = id;
    backSprite = Sprite::createWithSpriteFrameName(kCloseFrame);
    backSprite->setAnchorPoint(Vec2(0, 0));
    backSprite->setVisible(false);
    addChild(backSprite);
    backIcon = Sprite::createWithSpriteFrameName(kIconFrame);
    backIcon->setAnchorPoint(Vec2(0.5f, 0.5f));
    backIcon->setVisible(false);
    addChild(backIcon);
    faceSprite = Sprite::createWithSpriteFrameName(id);
    faceSprite->setAnchorPoint(Vec2(0, 0));
    // The face starts transparent and the back and icon hidden, so a new card shows nothing until
    // showFont fades the face in.
    faceSprite->setOpacity(0);
    addChild(faceSprite);
    return true;
}

void Card::setSize(float width, float height) {
    // The width alone sets the scale, so the sprites keep their proportions. The checks avoid
    // dividing by a zero width.
    const float faceWidth = faceSprite->getContentSize().width;
    if (faceWidth > 0) faceSprite->setScale(width / faceWidth);
    const float backWidth = backSprite->getContentSize().width;
    if (backWidth > 0) backSprite->setScale(width / backWidth);
    if (backIcon) {
        backIcon->setScale(backSprite->getScaleX(), backSprite->getScaleY());
        backIcon->setPosition(width / 2, height / 2);
    }
    setContentSize(Size(width, height));
    applyDepth();
}

void Card::fistShow(float delay) {
    const float resting = depth_;
    setDepth(resting + kFistShowDepth * depthFactor);
    // The fade runs on the face sprite, so it overlaps the card's sinking back instead of
    // preceding it.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { showFont(); }),
                               CardDepthTo::create(kMoveTime, resting)));
}

void Card::showFont() { faceSprite->runAction(FadeIn::create(kMoveTime)); }

void Card::turnHalf(Sprite* sprite, float from, float to, bool easeIn) {
    ActionInterval* turn = FakeRotateY::create(kFlipHalfTime, from, to, kFlipPerspective);
    if (easeIn)
        sprite->runAction(EaseIn::create(turn, kEaseRate));
    else
        sprite->runAction(EaseOut::create(turn, kEaseRate));
}

void Card::flipFrontAction(const Callback& callback) {
    // Without a callback the flag stays up after the turn, until flipBackAction clears it, so
    // repeated calls for the same side are ignored.
    if (isFlippingFront) return;
    isFlippingBack = false;
    isFlippingFront = true;
    // A flip to the back may still be running here; left alone, its late showFrontCard(false)
    // would hide the face again.
    backSprite->stopAllActions();
    turnHalf(backSprite, 0, 90, true);
    if (backIcon) {
        backIcon->stopAllActions();
        turnHalf(backIcon, 0, 90, true);
    }
    faceSprite->stopAllActions();
    auto* done = callback ? CallFunc::create([this, callback] {
        isFlippingFront = false;
        callback();
    })
                          : nullptr;
    // The face waits 0.3 seconds while the back turns to 90 degrees, edge on. The sprites swap
    // there, and the face goes on from 270 to 360, for 0.6 seconds in all.
    faceSprite->runAction(Sequence::create(
        DelayTime::create(kFlipHalfTime), CallFunc::create([this] { showFrontCard(true); }),
        EaseOut::create(FakeRotateY::create(kFlipHalfTime, 270, 360, kFlipPerspective), kEaseRate), done));
}

void Card::flipBackAction(const Callback& callback, float delay) {
    if (isFlippingBack) return;
    isFlippingBack = true;
    isFlippingFront = false;
    faceSprite->stopAllActions();
    faceSprite->runAction(Sequence::create(
        DelayTime::create(delay),
        EaseIn::create(FakeRotateY::create(kFlipHalfTime, 0, 90, kFlipPerspective), kEaseRate)));
    backSprite->stopAllActions();
    auto* done = callback ? CallFunc::create([this, callback] {
        isFlippingBack = false;
        callback();
    })
                          : nullptr;
    // The swap falls at delay + 0.3 and the end at delay + 0.6: with a delay of 0.5, at 0.8 and
    // 1.1 seconds.
    backSprite->runAction(Sequence::create(
        DelayTime::create(delay + kFlipHalfTime), CallFunc::create([this] { showFrontCard(false); }),
        EaseOut::create(FakeRotateY::create(kFlipHalfTime, 270, 360, kFlipPerspective), kEaseRate), done));
    if (backIcon) {
        backIcon->stopAllActions();
        backIcon->runAction(Sequence::create(
            DelayTime::create(delay + kFlipHalfTime),
            EaseOut::create(FakeRotateY::create(kFlipHalfTime, 270, 360, kFlipPerspective), kEaseRate)));
    }
}

void Card::showFrontCard(bool show) {
    faceSprite->setVisible(show);
    backSprite->setVisible(!show);
    if (backIcon) backIcon->setVisible(!show);
}

void Card::zoomIn() {
    // Two depth moves at once would overwrite each other's depth. Only the card's own actions
    // stop; a flip on the sprites goes on.
    stopAllActions();
    runAction(Sequence::create(CardDepthTo::create(kMoveTime, kZoomDepth * depthFactor),
                               DelayTime::create(kZoomHold), CardDepthTo::create(kMoveTime, 0)));
}

void Card::remove(const Callback& callback, float delay) {
    setDepth(0);
    faceSprite->runAction(
        Sequence::create(DelayTime::create(delay), EaseIn::create(FadeOut::create(kMoveTime), kEaseRate)));
    auto* done = callback ? CallFunc::create(callback) : nullptr;
    // The callback comes at delay + 0.5 seconds. The card is still a child of its parent then.
    runAction(Sequence::create(DelayTime::create(delay),
                               EaseIn::create(CardDepthTo::create(kMoveTime, kRemoveDepth * depthFactor), kEaseRate),
                               done));
}

void Card::removeBackIcon() {
    // The flips and setSize test this pointer, so it must become null along with the sprite.
    if (!backIcon) return;
    backIcon->removeFromParent();
    backIcon = nullptr;
}

float Card::getDepthScale() const {
    // At a height of 1000 the eye is 866 away: depth 100 gives 866 / 766, about 1.13, and depth
    // 250 about 1.41. The clamp below limits the scale to 10.
    const float eye = Director::getInstance()->getVisibleSize().height * kEyeDistancePerHeight;
    if (eye <= 0) return 1;
    // Never through the eye: a card at or beyond it stays at a large scale.
    const float distance = std::max(eye - depth_, eye * 0.1f);
    return eye / distance;
}

void Card::setDepth(float depth) {
    depth_ = depth;
    applyDepth();
}

void Card::setPosition(const Vec2& position) {
    // The given place is kept apart from the drawn one, so the shifts of successive depth changes
    // don't add up.
    restingPosition_ = position;
    applyDepth();
}

void Card::applyDepth() {
    const float scale = getDepthScale();
    setScale(scale);
    // This is the unscaled size: at scale 1.4 a 200-wide card grows by 80 and is drawn 40 further
    // left.
    const Size size = getContentSize();
    // Grow about the centre, as a card coming toward the eye does.
    Layout::setPosition(restingPosition_ - Vec2((scale - 1) * size.width / 2, (scale - 1) * size.height / 2));
}
