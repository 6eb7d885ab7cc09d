/*
 * Drives a pair of pliers that lock onto a tooth and then wait for a choice in the style picker. A
 * drag looks for a target on each move, and a grip sets waiting_, which freezes the pliers and
 * changes what lifting the finger does. The grip also restarts the shake detector, which works on
 * accelerometer samples independently of touches. doneForTool brings the pliers home and finishes
 * the tool once the targets are done.
 */
#include "treatment/tools/PilerTool.h"

#include <cmath>

#include "core/actions/Actions.h"
#include "core/events/Acceleration.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerAcceleration.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/ParticleRemind.h"
#include "pieces/TeethBroken.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/PopupShakeDevice.h"

using namespace engine;

const char* const PilerTool::kIdle = "images/tool_dentalpiler_idle.png";
const char* const PilerTool::kAction = "images/tool_dentalpiler_action.png";

void PilerTool::setUp(bool locked) {
    popup_shake_ = PopupShakeDevice::create();
    popup_shake_->setVisible(false);
    host_->toolLayer()->addChild(popup_shake_, ToolHost::z_popup);
    host_->addPopupTeethSticker();
    addTargets(LIST_TOOTH_TEETH_BROKEN, "images/partchar/teethbroken/", false);
    // Sized from targets_, so it has to come after addTargets. Each flag belongs to the target at
    // the same index.
    enabled_.assign(targets_.size(), true);
    createTool(locked);
    addTip("images/anchor.png", 0, 0, 1, 1);
    installTouch();
    host_->appendTool(this);
    host_->useAccelerometer();
    auto* listener = EventListenerAcceleration::create([this](Acceleration* sample, Event* event) {
        OnAcceleration(sample, event);
    });
    host_->toolLayer()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host_->toolLayer());
}

bool PilerTool::isTargetEnabled(int index) const { return enabled_[index]; }

// The click comes before the lock and availability tests: a refused touch on
// locked or travelling pliers still sounds.
bool PilerTool::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    if (!sprite_->getBoundingBox().containsPoint(location)) return false;
    Lib::playSoundOne(kTouchSound);
    if (host_->refuseLockedTool(name_)) return false;
    Sprite* marker = getMarker();
    if (!marker || marker->getTag() == 0) return false;
    // Tag 0 turns further touches away while the pliers are in use.
    marker->setTag(0);
    host_->showGuideForTool(name_);
    host_->hideStarTick(name_);
    held_ = true;
    touched_ = true;
    // Picking the pliers up frees them from the tooth they were left on. That tooth's enabled_
    // flag stays false.
    waiting_ = false;
    sprite_->setLocalZOrder(ToolHost::z_tool + kHeldZ);
    host_->showParticleRemind(hints_);
    sprite_->setTexture(kAction);
    // Read after the texture change, because the tip's place is given as a share of the open
    // pliers' picture.
    const Size size = sprite_->getContentSize();
    tip_->setPosition(size.width * 53.36f / 100, size.height * 85.07f / 100);
    host_->moveForEyes(touch);
    return true;
}

void PilerTool::onTouchMoved(Touch* touch, Event*) {
    if (waiting_) return;
    host_->moveForEyes(touch);
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    // Finished pliers still follow the finger but no longer grip.
    if (finished_) return;
    const int met = targetMet(true);
    if (met >= 0) grip(met);
}

// No sound on the grip.
void PilerTool::grip(int index) {
    const float s = Lib::scale_of_sprite;
    hints_.at(index)->setVisible(false);
    // Cleared before the picker opens and not set again in this class, so a tooth is gripped once.
    enabled_[index] = false;
    if (auto* broken = dynamic_cast<TeethBroken*>(targets_.at(index))) broken->is_enable_clean = false;
    waiting_ = true;
    Sprite* target = targets_.at(index);
    // Two different indices: the tag picks the tooth's offset and rotation from the constant
    // tables, while target_index_ is the place in targets_. The third target may well carry tag 7.
    tooth_index_ = target->getTag();
    target_index_ = index;
    sprite_->setPosition(target->getPosition() + LIST_PILER_OFFSET[tooth_index_] * s);
    sprite_->setRotation(static_cast<float>(LIST_TOOTH_ROTATION[tooth_index_]));
    showPicker(false);
    shake_first_pending_ = true;
    Node* carrier = host_->getHomeButton();
    // The delay runs on the home button because doneForTool stops all actions on the pliers. A
    // style chosen within 2 s would otherwise cancel the arming.
    carrier->runAction(Sequence::create(DelayTime::create(kArmDelay), CallFunc::create([this] { enableShake(); })));
}

void PilerTool::onTouchEnded(Touch*, Event*) {
    host_->setPositionForEye();
    host_->hideGuide(name_);
    held_ = false;
    if (!finished_ && waiting_) {
        // Left on the tooth, tilted, until a style is chosen.
        if (Sprite* marker = getMarker()) marker->setTag(1);
        sprite_->setLocalZOrder(ToolHost::z_tool);
        return;
    }
    // Reached without a grip, or once the tool is finished: the pliers straighten, close and
    // travel home.
    touched_ = false;
    if (!finished_) host_->hideParticleRemind(hints_);
    sprite_->setRotation(0);
    sprite_->setTexture(kIdle);
    goHomeOver(kReturnSeconds, finished_);
}

// The reference is the first sample after a grip; comparisons start 2 s
// after it, and a shake disarms until the next grip. It still fires after the
// style was chosen: the picker then only hides again.
void PilerTool::OnAcceleration(Acceleration* sample, Event*) {
    if (shake_first_pending_) {
        // The stored sample includes gravity, so later ones are measured against how the device
        // was held at the grip and not against zero.
        shake_first_pending_ = false;
        shake_first_x_ = static_cast<float>(sample->x);
        shake_first_y_ = static_cast<float>(sample->y);
    }
    if (!shake_enabled_) return;
    const double dx = std::fabs(static_cast<double>(shake_first_x_) - sample->x);
    const double dy = std::fabs(static_cast<double>(shake_first_y_) - sample->y);
    // Either axis is enough, and the change must exceed the threshold: from x = 0.2 a sample of
    // 1.3 differs by 1.1 and fires, while 1.0 differs by 0.8 and doesn't.
    if (dx <= kShakeThreshold && dy <= kShakeThreshold) return;
    shake_first_pending_ = false;
    shake_enabled_ = false;
    popup_shake_->setVisible(false);
    showPicker(false);
}

// Home at once; the grip flag stays until the next pick-up.
void PilerTool::doneForTool() {
    touched_ = false;
    // Ends any travel still running, which would otherwise move the pliers away from home_ again.
    sprite_->stopAllActions();
    sprite_->setLocalZOrder(ToolHost::z_tool);
    sprite_->setPosition(home_);
    sprite_->setRotation(0);
    sprite_->setTexture(kIdle);
    host_->hideGuide(name_);
    if (!isCheckDone()) {
        host_->hideParticleRemind(hints_);
        return;
    }
    finishTool();
}
