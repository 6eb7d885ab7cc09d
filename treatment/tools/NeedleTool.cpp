/*
 * Runs the injection step with two syringes that take turns: the one the player drags, and a fixed
 * one that plays the draining. A hit hides the first and shows the second at the same dot, and a
 * tap on the second starts timed sequences that end with the first flying home and the done check.
 * placed_ marks the time between hit and return and turns the drag handlers off. acne_index_
 * carries the hit spot over to the tap, and spots, dots, hints and clones share that index.
 */
#include "treatment/tools/NeedleTool.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "particles/ProgressTimer.h"
#include "pieces/NeedleAcne.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

const char* const kBarrel = "images/tool_needle_xilanh.png";
const char* const kPlunger = "images/tool_needle_pitong.png";
// Height of the plunger's top as a fraction of the barrel. Both syringes use it, so the plunger
// doesn't jump when one replaces the other.
const float kPlungerY = 80.32f / 100;
const float kArrowBob = 50;  // design pixels

}  // namespace

void NeedleTool::setUp(bool locked) {
    addSpots();
    createTool(locked);
    const Size size = sprite_->getContentSize();
    addTip("images/anchor.png", 50, 100, 1, 1);
    plunger_ = Sprite::create(kPlunger);
    plunger_->setAnchorPoint(Vec2(0.5f, 1));
    plunger_->setPosition(size.width * 0.5f, size.height * kPlungerY);
    sprite_->addChild(plunger_, -1);
    addActionSyringe();
    installTouch();
    touchForNeedleAction();
    host_->appendTool(this);
}

void NeedleTool::addSpots() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> taken;
    for (int i = 0; i < count; ++i) {
        // Slots count from 0 and the pictures from 1, so slot 0 loads needle_acne_1.png.
        const int slot = ToolSteps::drawUnused(taken, 0, static_cast<int>(LIST_NEEDLE_ACNE_POS.size()) - 1);
        NeedleAcne* spot = NeedleAcne::createNeedleAcne("images/needleacne/needle_acne_" + std::to_string(slot + 1) + ".png");
        spot->setScale(s);
        spot->setPosition(mouth + LIST_NEEDLE_ACNE_POS[slot] * s);
        host_->toolLayer()->addChild(spot, ToolHost::z_spot);
        spots_.pushBack(spot);
        // Only the spot's centre takes the needle.
        Sprite* dot = Sprite::create("images/cham.png");
        dot->setPosition(spot->getPosition());
        dot->setScale(s);
        host_->toolLayer()->addChild(dot, 0);
        dots_.pushBack(dot);
        addHintAndClone(spot->getPosition());
    }
}

void NeedleTool::addActionSyringe() {
    const float s = Lib::scale_of_sprite;
    action_ = Sprite::create(kBarrel);
    Sprite* marker = Sprite::create("images/cham.png");
    marker->setName(kMarkerName);
    // Tag 1 means the syringe accepts a tap; 0 means a tap is already being played out.
    marker->setTag(1);
    marker->setVisible(false);
    action_->addChild(marker);
    action_->setVisible(false);
    action_->setScale(s);
    // Anchored at the middle of its top edge, so setting its position to a dot's puts the needle
    // end on the dot.
    action_->setAnchorPoint(Vec2(0.5f, 1));
    const Size size = action_->getContentSize();

    blood_ = ProgressTimer::create(Sprite::create("images/needle_blood.png"));
    blood_->setType(ProgressTimer::Type::BAR);
    // With this rate and midpoint only the height of the bar changes, and it fills from the top
    // down, the way the plunger travels.
    blood_->setBarChangeRate(Vec2(0, 1));
    blood_->setMidpoint(Vec2(0, 1));
    blood_->setPercentage(0);
    blood_->setAnchorPoint(Vec2(0.5f, 1));
    blood_->setPosition(size.width * 0.5f - 0.5f, size.height * kPlungerY);
    action_->addChild(blood_, -2);
    action_plunger_ = Sprite::create(kPlunger);
    action_plunger_->setAnchorPoint(Vec2(0.5f, 1));
    action_plunger_->setPosition(size.width * 0.5f, size.height * kPlungerY);
    action_->addChild(action_plunger_, -1);

    arrow_ = Sprite::create("images/needle_arrow.png");
    arrow_->setVisible(false);
    arrow_->setScale(s);
    host_->toolLayer()->addChild(arrow_, ToolHost::z_tool + 1);
    host_->toolLayer()->addChild(action_, ToolHost::z_tool + kHeldZ);
}

void NeedleTool::touchForNeedleAction() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onActionBegan(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onActionEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onActionEnded(touch, event); };
    action_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, action_);
}

Sprite* NeedleTool::getActionMarker() const { return dynamic_cast<Sprite*>(action_->getChildByName(kMarkerName)); }

// Hidden while it sits in a spot: then only the action syringe answers.
bool NeedleTool::onTouchBegan(Touch* touch, Event* event) {
    if (!sprite_->isVisible()) return false;
    return TreatmentTool::onTouchBegan(touch, event);
}

void NeedleTool::onTouchMoved(Touch* touch, Event* event) {
    // The finger is still down after the hit, but the syringe must stay on the spot, so only the
    // eyes follow.
    if (placed_) {
        host_->moveForEyes(touch);
        return;
    }
    TreatmentTool::onTouchMoved(touch, event);
}

void NeedleTool::onTouchEnded(Touch* touch, Event* event) {
    if (!placed_) {
        TreatmentTool::onTouchEnded(touch, event);
        return;
    }
    // Releasing a placed syringe doesn't send it home, since the tap does that later. Its marker
    // is set back here so that it can be picked up again after the flight.
    host_->setPositionForEye();
    host_->hideGuide(name_);
    held_ = false;
    if (Sprite* marker = getMarker()) marker->setTag(1);
    sprite_->setLocalZOrder(ToolHost::z_tool);
}

int NeedleTool::targetCount() const { return static_cast<int>(dots_.size()); }

// Hits are tested against the dots, while the open test and the draining use the spot at the same
// index.
Node* NeedleTool::targetAt(int index) const { return dots_.at(index); }

// One spot per drag: the first hit places the needle.
bool NeedleTool::isTargetOpen(int index) const { return !placed_ && !spots_.at(index)->is_clean; }

void NeedleTool::hitTarget(int index) {
    const float s = Lib::scale_of_sprite;
    placed_ = true;
    hints_.at(index)->setVisible(false);
    Sprite* dot = dots_.at(index);
    const Size size = sprite_->getContentSize();
    // Half the scaled height below the dot, which brings the top edge of a centred sprite onto it:
    // a height of 400 at scale 0.5 gives 100. The flight home starts from here.
    sprite_->setPosition(dot->getPositionX(), dot->getPositionY() - size.height * s * 0.5f);
    sprite_->setVisible(false);
    action_->setPosition(dot->getPosition());
    action_->setVisible(true);
    // The bobbing from an earlier spot is still running, as a tap only hides the arrow. Left in
    // place, it would add to the new one.
    arrow_->stopAllActions();
    // Half of both widths plus 10 units of gap, all scaled: widths 100 and 40 at scale 1 put the
    // arrow's centre 80 to the left.
    arrow_->setPosition(sprite_->getPositionX() - s * (size.width + arrow_->getContentSize().width + 20) * 0.5f,
                        sprite_->getPositionY() - kArrowBob * s);
    arrow_->setVisible(true);
    // Slides down for half a second, then jumps back in no time, so the arrow seems to point
    // downwards again and again.
    arrow_->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, -kArrowBob * s)),
                                                             MoveBy::create(0, Vec2(0, kArrowBob * s)))));
    acne_index_ = index;
}

bool NeedleTool::onActionBegan(Touch* touch, Event*) {
    Sprite* marker = getActionMarker();
    const Vec2 at = action_->getParent()->convertToNodeSpace(touch->getLocation());
    if (!action_->getBoundingBox().containsPoint(at) || !marker || marker->getTag() == 0 || !action_->isVisible())
        return false;
    // Blocks a second tap, which would run the same sequences twice, until rearmAction sets the
    // tag back.
    marker->setTag(0);
    Lib::playSoundOne("sounds/tool_needle.mp3");
    host_->hideParticleRemind(hints_);
    arrow_->setVisible(false);
    // Blood and plunger return to their start at 1.0 + 0.5 = 1.5 s, 0.2 s after the syringe is
    // hidden at 1.3 s, so the player doesn't see the reset. The plunger's two moves cancel out,
    // which keeps it from drifting over several spots.
    blood_->runAction(Sequence::create(ProgressTo::create(kDrainSeconds, 100), DelayTime::create(kResetDelay),
                                       ProgressTo::create(0, 0)));
    action_plunger_->runAction(Sequence::create(MoveBy::create(kDrainSeconds, Vec2(0, -kPlungerPull)),
                                                DelayTime::create(kResetDelay), MoveBy::create(0, Vec2(0, kPlungerPull))));
    action_->runAction(Sequence::create(DelayTime::create(kSwapDelay), Hide::create()));
    Sprite* needle = sprite_;
    // Uses the same delay as the hiding above, so one syringe appears as the other goes.
    sprite_->runAction(Sequence::create(DelayTime::create(kSwapDelay), Show::create(),
                                        MoveTo::create(kReturnSeconds, home_), CallFunc::create([this, needle] {
                                            needle->setLocalZOrder(ToolHost::z_tool);
                                            checkNeedleDone();
                                            host_->showAllStarTickDone();
                                        })));
    retireHint(acne_index_);
    NeedleAcne* spot = spots_.at(acne_index_);
    // Set at once and not after the shrink, so the spot can't be hit again and the done check
    // after the flight already counts it.
    spot->is_clean = true;
    ObjectClone* clone = clones_.at(acne_index_);
    spot->runAction(Sequence::create(ScaleTo::create(kDrainSeconds, 0), CallFunc::create([clone] { clone->showParticleClean(); })));
    return true;
}

// Lifted while the syringe is still on its way: re-armed once it is home.
void NeedleTool::onActionEnded(Touch*, Event*) {
    // No running action means the flight is over, as on a long press, and the syringe can be armed
    // without a wait.
    if (sprite_->getNumberOfRunningActions() == 0) {
        rearmAction();
        return;
    }
    action_->runAction(Sequence::create(DelayTime::create(kRearmDelay), CallFunc::create([this] { rearmAction(); })));
}

void NeedleTool::rearmAction() {
    if (Sprite* marker = getActionMarker()) marker->setTag(1);
    action_->setLocalZOrder(ToolHost::z_tool);
    placed_ = false;
}

bool NeedleTool::isCheckNeedleDone() const {
    return std::all_of(spots_.begin(), spots_.end(), [](const NeedleAcne* spot) { return spot->is_clean; });
}

// Neither moves nor raises the syringe.
void NeedleTool::checkNeedleDone() {
    placed_ = false;
    // The check runs after each flight, and finished_ keeps the completion from being reported
    // twice.
    if (!isCheckNeedleDone() || finished_) return;
    finished_ = true;
    Lib::playSoundOne(kDoneSound);
    host_->completeTool(name_, ToolSteps::cornerStarTarget(host_, this), home_);
}
