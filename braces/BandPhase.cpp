/*
 * Lays out the draggable rubber bands, follows each drag and fits a copy of the band on every
 * bracket the drop touches. createRubber builds the bands through addBand, each with its own touch
 * listener; a drag runs from onBandBegan to onBandEnded, which calls fitBandOn for hits and then
 * sends the band back to its rest. Two hidden children carry the drag state in their tags: "child"
 * is 1 while the band may be picked up, "child_done" is 1 once the current drop has fitted. Page
 * turns wait for bands_in_hand_ to reach 0, and drags wait for the host's touch gate.
 */
#include "braces/BandPhase.h"

#include <cstdint>
#include <string>

#include "braces/BracesPhaseHost.h"
#include "core/actions/CallFunc.h"
#include "core/actions/EaseElasticOut.h"
#include "core/actions/FadeIn.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "pieces/BraceTeeth.h"
#include "pieces/ObjectClone.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "stage/StageFace.h"
#include "ui/Button.h"

using namespace engine;

namespace {

constexpr int kFittedBandZ = BracesPhaseHost::kFittedBandZ;
constexpr int kStyleZ = BracesPhaseHost::kStyleZ;
constexpr int kWorkZ = BracesPhaseHost::kWorkZ;
constexpr int kHeldZ = BracesPhaseHost::kHeldZ;
const char* const kBadgeFrame = BracesPhaseHost::kBadgeFrame;
constexpr uint8_t kDimArrowOpacity = 150;  // the band arrow with nothing that way

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

}  // namespace

BandPhase::BandPhase(BracesPhaseHost* host) : host_(host) {}

Vec2 BandPhase::scenePoint(Touch* touch) const { return host_->phaseLayer()->convertToNodeSpace(touch->getLocation()); }

void BandPhase::addBandArrows() {
    prev_band_arrow_ =
        host_->addArrow("prev_toothpaste_button.png", Vec2(W() * 37 / 750, H() * 153 / 1334), [this] { prevRubber(); });
    // Page 0 is showing at first, so only the way back is dimmed; turnBandPage swaps the two.
    prev_band_arrow_->setOpacity(kDimArrowOpacity);
    next_band_arrow_ =
        host_->addArrow("next_toothpaste_button.png", Vec2(W() * 713 / 750, H() * 153 / 1334), [this] { nextRubber(); });
}

void BandPhase::createRubber() {
    for (int i = 0; i < kBands; ++i) addBand(i);
}

void BandPhase::hideFittedBands() {
    for (Sprite* band : fitted_bands_) band->setVisible(false);
}

void BandPhase::addBand(int i) {
    const std::string name = "rubber" + std::to_string(i + 1);
    Sprite* band = Sprite::create("images/rubber/" + name + ".png");
    const Size size = band->getContentSize();
    // This hidden star also sets the drop area: onBandEnded measures its size, not the band's.
    Sprite* child = Sprite::createWithSpriteFrameName("star.png");
    child->setName("child");
    child->setTag(1);
    child->setVisible(false);
    child->setPosition(size.width / 2, size.height / 2);
    band->addChild(child);
    Sprite* done = Sprite::create("images/cham.png");
    done->setName("child_done");
    done->setTag(0);
    done->setVisible(false);
    band->addChild(done);
    band->setScale(s());
    band->setTag(i);
    band->setName(name);

    // At scale 1 a picture 91 wide gives a pitch of 120, so five bands run from 240 left of the
    // centre to 240 right of it.
    const float pitch = (size.width + 29) * s();
    const float left = W() / 2 - 240 * s();
    if (i < 5) {
        band->setPosition(left + pitch * static_cast<float>(i), H() * 219 / 1334);
    } else if (i < kFreeBands) {
        band->setPosition(left + pitch * static_cast<float>(i - 5), H() * 103 / 1334);
    } else {
        band->setPosition(W() + left + pitch * static_cast<float>(i - kFreeBands), H() * 219 / 1334);
    }
    if (i < kFreeBands) {
        band_rests_.push_back(band->getPosition());
    } else if (!UserDefault::getInstance()->getBoolForKey(name + "_rubber", false)) {
        // clearVideo stores this same key, such as rubber11_rubber, so an unlocked band gets no
        // badge next time.
        Sprite* badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
        badge->setPosition(size.width / 2 + 29, 26);
        badge->setName(name);
        band->addChild(badge, kStyleZ);
        host_->addLockBadge(badge);
    }
    host_->phaseLayer()->addChild(band, kWorkZ);
    rubber_bands_.pushBack(band);
    touchForRubber();
}

void BandPhase::touchForRubber() {
    // Takes the band just pushed, so addBand must call this after pushBack.
    Sprite* band = rubber_bands_.back();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, band](Touch* touch, Event*) { return onBandBegan(band, touch); };
    listener->onTouchMoved = [this, band](Touch* touch, Event*) {
        // Adding only the movement keeps the lift that onBandBegan gave the band above the finger.
        band->setPosition(band->getPosition() + touch->getDelta());
        host_->stageFace().moveForEyes(scenePoint(touch));
    };
    listener->onTouchEnded = [this, band](Touch*, Event*) { onBandEnded(band, true); };
    listener->onTouchCancelled = [this, band](Touch*, Event*) { onBandEnded(band, false); };
    host_->phaseLayer()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, band);
}

bool BandPhase::onBandBegan(Sprite* band, Touch* touch) {
    const Vec2 at = scenePoint(touch);
    Node* child = band->getChildByName("child");
    // Tag 0 also covers the way back to the rest, so a band can't be grabbed again before settle
    // has run.
    if (!band->getBoundingBox().containsPoint(at) || host_->isFinished() || !bands_open_ || !host_->isTouchOpen() || !child ||
        child->getTag() == 0)
        return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    // A visible badge with the band's name means it is locked: the touch asks for the unlock and
    // no drag starts.
    host_->setBadgeIndex(host_->getIndexVideo(band->getName()));
    if (host_->getBadgeIndex() >= 0) {
        host_->requestUnlock(band->getName());
        return false;
    }
    child->setTag(0);
    ++bands_in_hand_;
    host_->stageFace().moveForEyes(at);
    band->setLocalZOrder(kHeldZ);
    band->setPosition(at.x, at.y + kBandLift * s());
    band->runAction(Sequence::create(ScaleTo::create(0.5f, s() * 1.2f), ScaleTo::create(0.5f, s())));
    return true;
}

void BandPhase::onBandEnded(Sprite* band, bool dropped) {
    host_->stageFace().setPositionForEye();
    // A release during the pick-up pulse would leave an in-between scale, which the drop area
    // below also depends on.
    band->stopAllActions();
    band->setScale(s());
    Node* child = band->getChildByName("child");
    Node* done = band->getChildByName("child_done");
    if (dropped) {
        const Size area = child->getContentSize();
        const float w = area.width * band->getScale();
        const float h = area.height * band->getScale();
        const Rect drop(band->getPositionX() - w / 2, band->getPositionY() - h / 2, w, h);
        // No break after a hit: one drop fits each bracket whose anchor it overlaps.
        for (size_t k = 0; k < host_->getBrackets().size(); ++k)
            if (host_->getAnchors().at(k)->getBoundingBox().intersectsRect(drop)) fitBandOn(band, k);
    }
    const size_t i = static_cast<size_t>(band->getTag());
    // Rests are kept for the ten free bands only. Once its page has slid in, a band of the second
    // page stands where the first row stood, so index 12 uses rest 2.
    const Vec2 rest = band_rests_.at(i < static_cast<size_t>(kFreeBands) ? i : i - kFreeBands);
    // The count drops only here, after the return, so a page turn can't shift a band that is still
    // moving.
    auto settle = [this, band, child, done] {
        child->setTag(1);
        done->setTag(0);
        band->setLocalZOrder(kWorkZ);
        --bands_in_hand_;
    };
    if (dropped && done->getTag() == 1) {
        // The fitted copy stays on the bracket, so the band jumps home unseen, at opacity 0, and
        // fades in there.
        band->setPosition(rest);
        band->runAction(Sequence::create(FadeIn::create(0.5f), CallFunc::create(settle)));
        return;
    }
    band->runAction(
        Sequence::create(EaseElasticOut::create(MoveTo::create(1, rest), 0.5f), CallFunc::create(settle)));
}

void BandPhase::fitBandOn(Sprite* band, size_t k) {
    Lib::playSoundOne("sounds/band_teeth.mp3");
    band->getChildByName("child_done")->setTag(1);
    band->setOpacity(0);
    BraceTeeth* bracket = host_->getBrackets().at(k);
    // Here the flag means the bracket has its band; checkDoneBandTeeth reads it.
    bracket->is_clean = true;
    Sprite* fitted = Sprite::create("images/rubber/" + band->getName() + ".png");
    fitted->setPosition(bracket->getPosition());
    fitted->setRotation(bracket->rotation_brace);
    fitted->setScale(bracket->scale_brace * kBandOnBracket);
    // Below kBracketZ, so the bracket is drawn over its band.
    host_->phaseLayer()->addChild(fitted, kFittedBandZ);
    fitted_bands_.pushBack(fitted);
    host_->getBracketSparks().at(k)->showParticleClean();
    setDoneBandTeeth();
}

void BandPhase::prevRubber() { turnBandPage(-1); }

void BandPhase::nextRubber() { turnBandPage(1); }

void BandPhase::turnBandPage(int step) {
    if (!host_->isTouchOpen() || bands_in_hand_ >= 1 || !host_->areArrowsOpen()) return;
    const int target = band_page_ + step;
    if (target < 0 || target > 1) return;  // already on that end: nothing to move
    // Both gates stay shut during the slide, or a band could be picked up while its MoveBy still
    // runs.
    host_->setTouchOpen(false);
    host_->setArrowsOpen(false);
    band_page_ = target;
    prev_band_arrow_->setOpacity(band_page_ == 1 ? 255 : kDimArrowOpacity);
    next_band_arrow_->setOpacity(band_page_ == 1 ? kDimArrowOpacity : 255);
    for (size_t i = 0; i < rubber_bands_.size(); ++i) {
        Sprite* band = rubber_bands_.at(i);
        FiniteTimeAction* move = MoveBy::create(kBandPageSlide, Vec2(-W() * static_cast<float>(step), 0));
        if (i + 1 < rubber_bands_.size()) {
            band->runAction(move);
            continue;
        }
        // All slides last equally long, so the last band's callback reopens the gates for the
        // whole set.
        band->runAction(Sequence::create(move, CallFunc::create([this] {
                                             host_->setTouchOpen(true);
                                             host_->setArrowsOpen(true);
                                         })));
    }
}

bool BandPhase::checkDoneBandTeeth() const {
    // True as well when there are no brackets.
    for (const BraceTeeth* bracket : host_->getBrackets())
        if (!bracket->is_clean) return false;
    return true;
}

void BandPhase::setDoneBandTeeth() {
    if (checkDoneBandTeeth() && !host_->getNextButton()->isVisible()) host_->getNextButton()->setVisible(true);
}
