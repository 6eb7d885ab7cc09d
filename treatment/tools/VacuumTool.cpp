/*
 * Sucks pieces of dirt off the teeth with a dragged nozzle. A touch move that meets an open piece
 * calls suck, which snaps the tool beside it, sets busy_ and runs a shrinking animation; the end
 * of that animation calls setMoveForToolVaacum, which clears busy_ and settles where the tool
 * goes. finished_ is set when the last piece is taken, but the tool is counted only after the
 * animation. Release and animation end can come in either order, so held_ and busy_ tell each side
 * what is left to do.
 */
#include "treatment/tools/VacuumTool.h"

#include <algorithm>

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/Vaacum.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"

using namespace engine;

const char* const VacuumTool::kSound = "sounds/tool_suction.mp3";

namespace {

// Degrees; the upper half turns by the negative and the lower by the positive value, so the two
// twist apart.
const float kTwist = 27;
const float kSnapRight = 8;   // design pixels right of the tool's half width
const float kSnapBelow = 367;  // design pixels below the anchor

}  // namespace

// added_ decides three things in setUp: whether the tool can be locked, where its home is and how
// large the anchors are.
VacuumTool::VacuumTool(ToolHost* host, const TreatmentKind& kind, bool added)
    : TreatmentTool(host, kind), added_(added) {}

void VacuumTool::setUp(bool locked) {
    const float s = Lib::scale_of_sprite;
    createTool(locked && !added_);
    const Size size = sprite_->getContentSize();
    // The top edge lines up with the table height: with a table of 200, a picture 100 high and
    // scale 1, home is at y 150. In a window 1000 wide, x is 900.
    if (added_) {
        // The row's layout leaves a vacuum that is not first where it is.
        home_ = Vec2(Lib::window_object.width * 0.9f, host_->getTableHeight() - size.height * s * 0.5f);
        sprite_->setPosition(home_);
    }
    host_->appendTool(this);

    wind_1_ = Sprite::create("images/wind_suction_1.png");
    wind_1_->setRotation(90);
    wind_1_->setVisible(false);
    // Left of the picture, at the same height as the tip added below: a width of 200 gives x
    // -68.74.
    wind_1_->setPosition(size.width * -34.37f / 100, size.height * 0.9509f);
    sprite_->addChild(wind_1_);
    wind_2_ = Sprite::create("images/wind_suction_2.png");
    wind_2_->setRotation(90);
    wind_2_->setVisible(false);
    wind_2_->setPosition(wind_1_->getPosition());
    sprite_->addChild(wind_2_);
    addTip("images/anchor.png", -6.25f, 95.09f, 1, 1);
    // The drawn vacuum's anchors are three times larger: easier to take.
    addPieces(added_ ? s : 3 * s);
    installTouch();
}

// Each piece has an upper and a lower half at one position with different anchor points, plus a
// Vaacum that serves as its hit area and holds its clean flag. All lists grow together, so one
// index covers a piece.
void VacuumTool::addPieces(float anchorScale) {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    for (int i = 0; i < kPieces; ++i) {
        // Picture numbers start at 1, so index 0 loads vacuum_dirty1_u.png and
        // vacuum_dirty1_d.png.
        const std::string stem = "images/vaacum/vacuum_dirty" + std::to_string(i + 1);
        Sprite* up = Sprite::create(stem + "_u.png");
        up->setAnchorPoint(LIST_VACUUM_DIRT_ANCHOR_UP[i]);
        up->setScale(s);
        up->setPosition(mouth + LIST_VACUUM_DIRT_POS[i] * s);
        host_->toolLayer()->addChild(up, ToolHost::z_vacuum_dirt);
        upper_.pushBack(up);
        Sprite* down = Sprite::create(stem + "_d.png");
        down->setAnchorPoint(LIST_VACUUM_DIRT_ANCHOR_DOWN[i]);
        down->setScale(s);
        down->setPosition(up->getPosition());
        host_->toolLayer()->addChild(down, ToolHost::z_vacuum_dirt);
        lower_.pushBack(down);
        Vaacum* anchor = Vaacum::createVaacum();
        anchor->setScale(anchorScale);
        anchor->setPosition(up->getPosition());
        host_->toolLayer()->addChild(anchor, ToolHost::z_vacuum_dirt);
        anchors_.pushBack(anchor);
        addHintAndClone(anchor->getPosition());
    }
}

// The tool keeps its offset to the finger.
void VacuumTool::startWork() {
    // The id is kept because the loop has to be stopped later, on release or when the last piece
    // is taken.
    if (Lib::enable_sound) sound_id_ = AudioManager2::getInstance()->playEffect(kSound, true, 1.0f);
    // The two winds run in opposite phase: one shows while the other hides, and they swap every
    // kWindSeconds.
    wind_1_->runAction(RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(kWindSeconds),
                                                              Hide::create(), DelayTime::create(kWindSeconds))));
    wind_2_->runAction(RepeatForever::create(Sequence::create(Hide::create(), DelayTime::create(kWindSeconds),
                                                              Show::create(), DelayTime::create(kWindSeconds))));
}

void VacuumTool::stopWinds() {
    for (Sprite* wind : {wind_1_, wind_2_}) {
        // Without this the endless loop would show the wind again at its next step.
        wind->stopAllActions();
        wind->setVisible(false);
    }
}

void VacuumTool::onTouchMoved(Touch* touch, Event*) {
    host_->moveForEyes(touch);
    // While a piece is being sucked in, the tool stays at its snapped place and ignores the
    // finger.
    if (busy_ || !drag_) return;
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    if (finished_) return;
    // Measured once, before any snap. The loop goes on after a suck, so two pieces under the
    // nozzle are both taken, and the tool ends beside the later one.
    const Rect nozzle = tipRect();
    for (int i = 0; i < static_cast<int>(anchors_.size()); ++i) {
        Vaacum* anchor = anchors_.at(i);
        if (!anchor->is_clean && nozzle.intersectsRect(anchor->getBoundingBox())) suck(i);
    }
}

void VacuumTool::suck(int index) {
    const float s = Lib::scale_of_sprite;
    busy_ = true;
    Vaacum* anchor = anchors_.at(index);
    // With a picture 100 wide at scale 1, an anchor at (300, 500) puts the tool at (358, 133): 50
    // plus 8 to the right and 367 down.
    sprite_->setPosition(anchor->getPositionX() + (sprite_->getContentSize().width * 0.5f + kSnapRight) * s,
                         anchor->getPositionY() - kSnapBelow * s);
    retireHint(index);
    // Set before the check below, so the last piece counts itself, and a later move cannot take it
    // again.
    anchor->is_clean = true;
    if (isCheckVaacumDone()) {
        AudioManager2::getInstance()->stopEffect(sound_id_);
        finished_ = true;
    }
    Lib::playSoundOne("sounds/tool_vaacum.mp3");
    // One turn, four size changes and a final shrink to nothing of double length, seven steps in
    // all. The actions come back as a list so that the upper half can have callbacks appended.
    auto pulse = [s](float twist) {
        return std::vector<FiniteTimeAction*>{RotateTo::create(kStepSeconds, twist), ScaleTo::create(kStepSeconds, 0.5f * s),
                                              ScaleTo::create(kStepSeconds, 0.8f * s), ScaleTo::create(kStepSeconds, 0.3f * s),
                                              ScaleTo::create(kStepSeconds, 0.6f * s), ScaleTo::create(2 * kStepSeconds, 0)};
    };
    ObjectClone* clone = clones_.at(index);
    std::vector<FiniteTimeAction*> upper = pulse(-kTwist);
    upper.push_back(CallFunc::create([clone] { clone->showParticleClean(); }));
    // Only the upper half reports the end; both halves last equally long, and a second report
    // would run the end step twice for one piece.
    upper.push_back(CallFunc::create([this] { setMoveForToolVaacum(); }));
    upper_.at(index)->runAction(Sequence::create(upper));
    lower_.at(index)->runAction(Sequence::create(pulse(kTwist)));
}

// The end of one piece's suction. Two pieces taken in one move both end here;
// the tool is counted for the first only.
void VacuumTool::setMoveForToolVaacum() {
    busy_ = false;
    if (finished_) {
        // finished_ is already set when the first of two animations ends, so counted_ is what
        // stops the second.
        if (counted_) return;
        counted_ = true;
        const float s = Lib::scale_of_sprite;
        const float table = host_->getTableHeight();
        Lib::playSoundOne(kDoneSound);
        drag_ = false;
        stopWinds();
        sprite_->setLocalZOrder(ToolHost::z_tool);
        sprite_->setPosition(home_);
        // Both points lie below the table height: for a table of 400 at scale 1, at y 180 and 290.
        host_->completeTool(name_, Vec2(home_.x, table - 220 * s), Vec2(home_.x, table - 110 * s));
        return;
    }
    // Still under the finger: clearing busy_ is enough, and dragging goes on with the winds
    // running.
    if (held_) return;
    // Released during the suction: onTouchEnded started no move, so the tool is put straight back
    // home here.
    stopWinds();
    sprite_->setLocalZOrder(ToolHost::z_tool);
    sprite_->setPosition(home_);
    if (Sprite* marker = getMarker()) marker->setTag(1);
}

// Released while busy: it waits beside the piece until the step ends.
void VacuumTool::onTouchEnded(Touch*, Event*) {
    host_->hideGuide(name_);
    held_ = false;
    // The sound stops at once even while busy, though the winds blow on until the animation ends.
    AudioManager2::getInstance()->stopEffect(sound_id_);
    host_->setPositionForEye();
    Sprite* marker = getMarker();
    // No move home from here, because setMoveForToolVaacum will find held_ false and place the
    // tool itself.
    if (busy_) {
        if (marker) marker->setTag(1);
        sprite_->setLocalZOrder(ToolHost::z_tool);
        return;
    }
    stopWinds();
    if (!finished_) host_->hideParticleRemind(hints_);
    ToolHost* host = host_;
    Sprite* sprite = sprite_;
    // The callback holds copies of the pointers and not this, so it needs no member of the tool.
    sprite_->runAction(Sequence::create(MoveTo::create(kReturnSeconds, home_), CallFunc::create([host, sprite, marker] {
                                            if (marker) marker->setTag(1);
                                            sprite->setLocalZOrder(ToolHost::z_tool);
                                            host->showAllStarTickDone();
                                        })));
}

// Reads the flags that suck sets, so it can be true while the last piece is still shrinking.
bool VacuumTool::isCheckVaacumDone() const {
    return std::all_of(anchors_.begin(), anchors_.end(), [](const Vaacum* anchor) { return anchor->is_clean; });
}
