/*
 * Moves food bits from teeth to a tray, one at a time. A touch move either closes the tweezers on
 * a bit (pickUp) or, while holding_ is set, looks only for the tray (dropHeld). The lists bits_,
 * tray_bits_, hints_ and clones_ share one index, so held_index_ is enough to find all parts of a
 * bit. When the last bit is clean, doneTweezers sends the tool home and counts it; a release
 * before that puts a held bit back on its tooth.
 */
#include "treatment/tools/TweezersTool.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/TweezersDirty.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

const char* const TweezersTool::kIdle = "images/tool_tweezers_idle.png";
const char* const TweezersTool::kAction = "images/tool_tweezers_action.png";

namespace {

std::string bitPicture(int number) { return "images/tweezersdirty/" + std::to_string(number) + ".png"; }

}  // namespace

// createTool has to come before the tip and the jaw bit, since both belong to the tool sprite. The
// tip's place and the jaw bit's picture are provisional: startWork and pickUp set the real ones.
void TweezersTool::setUp(bool locked) {
    addTrayAndBits();
    createTool(locked);
    addTip("images/anchor.png", 0, 0, 1, 1);
    jaw_bit_ = Sprite::create(bitPicture(0));
    jaw_bit_->setVisible(false);
    sprite_->addChild(jaw_bit_, -1);
    installTouch();
    host_->appendTool(this);
}

// Tray places follow the order of creation, not of dropping.
void TweezersTool::addTrayAndBits() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    tray_ = Sprite::create("images/tweezers_tray.png");
    tray_->setScale(s);
    const Size tray = tray_->getContentSize();
    // Fully below the window: a tray 100 high at scale 1 has its centre at -100 and its top edge
    // at -50.
    tray_hidden_ = Vec2(window.width * 0.5f, -(tray.height * 0.5f + 50) * s);
    tray_shown_ = Vec2(window.width * 0.5f, window.height * 23.61f / 100);
    tray_->setPosition(tray_hidden_);
    host_->toolLayer()->addChild(tray_, ToolHost::z_tool + 10);

    const Vec2 mouth = host_->getMouth()->getPosition();
    // Must not exceed four: pictures are drawn without repeats from 0 to 3, and a fifth draw would
    // never end.
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> teeth;
    std::vector<int> pictures;
    for (int i = 0; i < count; ++i) {
        const int tooth = ToolSteps::drawUnusedTooth(teeth, LIST_TOOTH_TWEEZERS_DIRTY);
        const int picture = ToolSteps::drawUnused(pictures, 0, 3);

        Sprite* inTray = Sprite::create(bitPicture(picture));
        inTray->setVisible(false);
        // Places in the tray's own coordinates, 50 apart: 137, 187, 237 and, for a fourth bit,
        // 287.
        inTray->setPosition(kTrayFirstX + kTrayPitch * static_cast<float>(i), tray.height * 0.5f);
        tray_->addChild(inTray);
        tray_bits_.pushBack(inTray);

        TweezersDirty* bit = TweezersDirty::createTweezersDirty(bitPicture(picture));
        bit->setScale(s);
        bit->setPosition(mouth + LIST_TOOTH_POS_MOUTH[tooth] * s);
        // The tag carries the picture number, which pickUp reads to show the same bit in the jaws.
        bit->setTag(picture);
        host_->toolLayer()->addChild(bit, ToolHost::z_dirt);
        bits_.pushBack(bit);
        addHintAndClone(bit->getPosition());
    }
}

// Works from the sprite's current content size, so it is called again when pickUp changes the
// picture. A height of 200 puts the tip at 193.4.
void TweezersTool::placeTip() {
    const Size size = sprite_->getContentSize();
    tip_->setPosition(size.width * 0.5f, size.height * 96.7f / 100);
}

void TweezersTool::moveTray(const Vec2& to, float seconds, float delay) {
    // A tray still sliding the other way has to stop first, or two moves would pull at it
    // together.
    tray_->stopAllActions();
    tray_->runAction(Sequence::create(DelayTime::create(delay), MoveTo::create(seconds, to)));
}

void TweezersTool::startWork() {
    placeTip();
    moveTray(tray_shown_, kTrayUpSeconds);
}

void TweezersTool::onTouchMoved(Touch* touch, Event*) {
    host_->moveForEyes(touch);
    if (!drag_) return;
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    // A finished tool can still be dragged, but it no longer picks anything up.
    if (finished_) return;
    const Rect tip = tipRect();
    // While a bit is held just the tray is tested, so a second bit cannot be taken on the way.
    if (holding_) {
        if (tip.intersectsRect(tray_->getBoundingBox())) dropHeld();
        return;
    }
    for (int i = 0; i < static_cast<int>(bits_.size()); ++i) {
        TweezersDirty* bit = bits_.at(i);
        if (bit->is_clean || !tip.intersectsRect(bit->getBoundingBox())) continue;
        pickUp(i);
        // One bit per move, even if the tip touches several.
        return;
    }
}

// Without a sound.
void TweezersTool::pickUp(int index) {
    holding_ = true;
    held_index_ = index;
    hints_.at(index)->setVisible(false);
    TweezersDirty* bit = bits_.at(index);
    bit->setVisible(false);
    held_picture_ = bit->getTag();
    sprite_->setTexture(kAction);
    placeTip();
    jaw_bit_->setTexture(bitPicture(held_picture_));
    // Read after placeTip, so that the bit sits at the tip of the closed picture.
    jaw_bit_->setPosition(tip_->getPosition());
    jaw_bit_->setVisible(true);
}

// The bit is marked clean before the check at the end, so the last drop is what finishes the tool.
void TweezersTool::dropHeld() {
    const int i = held_index_;
    Lib::playSoundOne("sounds/tool_tweezers.mp3");
    holding_ = false;
    bits_.at(i)->is_clean = true;
    clones_.at(i)->showParticleClean();
    sprite_->setTexture(kIdle);
    tray_bits_.at(i)->setVisible(true);
    hints_.at(i)->is_done_remind = true;
    jaw_bit_->setVisible(false);
    if (isDoneTweezers()) doneTweezers();
}

// Always inside a move, so the tweezers are held: home in 0.3 s, the tray
// away 0.1 s later.
void TweezersTool::doneTweezers() {
    finished_ = true;
    host_->hideGuide(name_);
    Lib::playSoundOne(kDoneSound);
    // Stops the finger from moving the sprite on its way home, and makes the coming release take
    // the short branch in onTouchEnded, which starts no second move.
    drag_ = false;
    Sprite* marker = getMarker();
    Sprite* sprite = sprite_;
    sprite_->runAction(Sequence::create(MoveTo::create(kDoneHomeSeconds, home_), CallFunc::create([marker, sprite] {
                                            if (marker) marker->setTag(1);
                                            sprite->setLocalZOrder(ToolHost::z_tool);
                                        })));
    moveTray(tray_hidden_, kTrayDownSeconds, kTrayLeaveDelay);
    host_->completeTool(name_, ToolSteps::cornerStarTarget(host_, this), home_);
}

void TweezersTool::onTouchEnded(Touch*, Event*) {
    host_->hideGuide(name_);
    held_ = false;
    host_->setPositionForEye();
    if (!finished_) host_->hideParticleRemind(hints_);
    Sprite* marker = getMarker();
    // The tool finished during this touch and is already going home; dragging is switched back on
    // for the next one.
    if (!drag_) {
        drag_ = true;
        if (marker) marker->setTag(1);
        sprite_->setLocalZOrder(ToolHost::z_tool);
        return;
    }
    sprite_->setTexture(kIdle);
    if (holding_) {
        // Back on its tooth; still the held one until the tweezers are home.
        jaw_bit_->setVisible(false);
        bits_.at(held_index_)->setVisible(true);
    }
    moveTray(tray_hidden_, kTrayDownSeconds);
    ToolHost* host = host_;
    Sprite* sprite = sprite_;
    // Captures this because holding_ is cleared on arrival, not on release.
    sprite_->runAction(Sequence::create(MoveTo::create(kReturnSeconds, home_), CallFunc::create([this, host, sprite, marker] {
                                            if (marker) marker->setTag(1);
                                            sprite->setLocalZOrder(ToolHost::z_tool);
                                            holding_ = false;
                                            host->showAllStarTickDone();
                                        })));
}

// Would be true with no bits at all; addTrayAndBits makes at least three.
bool TweezersTool::isDoneTweezers() const {
    return std::all_of(bits_.begin(), bits_.end(), [](const TweezersDirty* bit) { return bit->is_clean; });
}
