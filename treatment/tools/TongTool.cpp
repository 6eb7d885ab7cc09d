/*
 * Lets the tong be dragged with a tooth until targetMet reports a gap, then opens the picker and
 * freezes the tong. waiting_ marks that state: it stops further moves and keeps a released tong in
 * place, and the next pick-up clears it. touched_ stays set while the tong is out, until a release
 * without a gap, closePicker or doneForTool sends it home.
 */
#include "treatment/tools/TongTool.h"

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/PopupTeethSticker.h"
#include "ui/Button.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"

using namespace engine;

const char* const TongTool::kIdle = "images/tool_dentaltong_idle.png";
const char* const TongTool::kAction = "images/tool_dentaltong_action.png";

void TongTool::setUp(bool locked) {
    host_->addPopupTeethSticker();
    addTargets(LIST_TOOTH_TEETH_LOST, "images/partchar/teethclean/", true);
    createTool(locked);
    // The same tooth for every gap.
    tooth_ = Sprite::create("images/partchar/teethclean/tu4.png");
    tooth_->setVisible(false);
    // As a child of the tong the tooth moves with it and is placed in the tong picture's own
    // coordinates.
    sprite_->addChild(tooth_);
    addTip("images/anchor.png", 0, 0, 1, 1);
    installTouch();
    host_->appendTool(this);
}

bool TongTool::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    Sprite* marker = getMarker();
    if (!sprite_->getBoundingBox().containsPoint(location) || !marker || marker->getTag() == 0) return false;
    Lib::playSoundOne(kTouchSound);
    if (host_->refuseLockedTool(name_)) return false;
    marker->setTag(0);
    held_ = true;
    touched_ = true;
    host_->showGuideForTool(name_);
    host_->hideStarTick(name_);
    waiting_ = false;
    sprite_->setLocalZOrder(ToolHost::z_tool + kHeldZ);
    host_->showParticleRemind(hints_);
    sprite_->setTexture(kAction);
    // The size is read after the texture change, so tooth and tip sit at the top middle of the
    // action picture.
    const Size size = sprite_->getContentSize();
    tooth_->setVisible(true);
    tooth_->setPosition(size.width * 0.5f, size.height);
    tip_->setPosition(tooth_->getPosition());
    host_->moveForEyes(touch);
    return true;
}

// No move to the gap and no sound: the picker opens.
void TongTool::onTouchMoved(Touch* touch, Event*) {
    if (waiting_) return;
    host_->moveForEyes(touch);
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    if (finished_) return;
    const int met = targetMet(false);
    if (met < 0) return;
    waiting_ = true;
    // The gap's tag and its place in targets_ can differ, so both are kept.
    tooth_index_ = targets_.at(met)->getTag();
    target_index_ = met;
    showPicker(true);
}

void TongTool::onTouchEnded(Touch*, Event*) {
    host_->setPositionForEye();
    host_->hideGuide(name_);
    held_ = false;
    // Once a gap was met, the tong keeps its place and its tooth; the tag returns to 1, so it can
    // be picked up again from there.
    if (!finished_ && waiting_) {
        if (Sprite* marker = getMarker()) marker->setTag(1);
        sprite_->setLocalZOrder(ToolHost::z_tool);
        return;
    }
    touched_ = false;
    if (!finished_) host_->hideParticleRemind(hints_);
    tooth_->setVisible(false);
    sprite_->setTexture(kIdle);
    goHomeOver(kReturnSeconds, finished_);
}

void TongTool::putHomeAtOnce() {
    touched_ = false;
    tooth_->setVisible(false);
    // A flight home still running would pull the sprite away from the position set below.
    sprite_->stopAllActions();
    sprite_->setTexture(kIdle);
    sprite_->setPosition(home_);
    sprite_->setLocalZOrder(ToolHost::z_tool);
}

// The gap stays open and can be reached again; the guide card is left alone.
void TongTool::closePicker() {
    if (!touched_) return;
    putHomeAtOnce();
    host_->hideParticleRemind(hints_);
}

void TongTool::doneForTool() {
    putHomeAtOnce();
    host_->hideGuide(name_);
    // With gaps still open the tool stays in use; finishTool runs only when none is left.
    if (!isCheckDone()) {
        host_->hideParticleRemind(hints_);
        return;
    }
    finishTool();
}
