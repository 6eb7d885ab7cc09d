/*
 * Runs the drill as two polls over shared state: one animates the bit and the sound whenever the
 * tip is over an unfinished hole, the other advances the holes, and only while the tool is held.
 * Setting up picks the drill's shape, creates the holes with a hint and a clone each, and then
 * starts the polls. A hole needs two contacts, each followed by a fade; the callback of the second
 * fade finishes the hole and checks whether all are finished, which ends the step. holes_, hints_
 * and clones_ are read by the same index.
 */
#include "treatment/tools/DentalDrillTool.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "data/TreatmentKinds.h"
#include "pieces/DentalDrillHole.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

const char* const DentalDrillTool::kStarName = "tool_dentaldrill";
const char* const DentalDrillTool::kSound = "sounds/tool_dentaldrill.mp3";

namespace {

// What the two drills do not share.
struct DrillShape {
    // In fractions of the picture; a negative x lies left of it. setUp puts the tip at this same
    // point, so placing the sprite places the tip.
    Vec2 anchor;
    float lift;  // design pixels above the finger
    Vec2 star;   // from home
    float star_particle_x;
};

const DrillShape kDrill1 = {Vec2(-0.25f, 160.0f / 245), 150, Vec2(230, -163), 170};
const DrillShape kDrill2 = {Vec2(-0.44f, 186.0f / 227), 180, Vec2(182, -193), 128};

const DrillShape& shapeOf(bool drill1) { return drill1 ? kDrill1 : kDrill2; }

// In a challenge the named tool decides, and any name other than DENTALDRILL1 gives the second
// drill. Otherwise a draw of 1 or 2 decides.
bool pickDrill1(bool first) {
    if (first && Lib::is_achivement) return Lib::string_check_name_tool == "DENTALDRILL1";
    return Lib::randomValueBetween(1, 2) == 1;
}

}  // namespace

// The draw is made once, for the base class. drill_1_ is read back from name_, because a second
// call of pickDrill1 could answer differently and pair one drill's name with the other's shape.
DentalDrillTool::DentalDrillTool(ToolHost* host, bool first)
    : TreatmentTool(host, pickDrill1(first) ? TREATMENT_KIND_DRILL_1 : TREATMENT_KIND_DRILL_2),
      drill_1_(name_ == TREATMENT_KIND_DRILL_1.name) {}

void DentalDrillTool::setUp(bool locked) {
    const DrillShape& shape = shapeOf(drill_1_);
    runner_ = ToolSteps::addRunner(host_);
    sound_.setUp(ToolSteps::addRunner(host_), kSound, kSoundRearmSeconds);
    createTool(locked);
    sprite_->setAnchorPoint(shape.anchor);
    const Size size = sprite_->getContentSize();
    addTip("images/anchor.png", shape.anchor.x * 100, shape.anchor.y * 100, 1, 1);

    countersink_1_ = Sprite::create("images/countersink1.png");
    // Puts the bit at the left edge of the picture, shifted 6 inwards: a bit 40 wide gets x = -14.
    const float width = countersink_1_->getContentSize().width;
    countersink_1_->setPosition(width * -0.5f + 6, size.height * shape.anchor.y);
    sprite_->addChild(countersink_1_, -1);
    countersink_2_ = Sprite::create("images/countersink2.png");
    countersink_2_->setPosition(countersink_1_->getPosition());
    sprite_->addChild(countersink_2_, -1);

    addHoles();
    installTouch();
    // This poll and the next one share runner_, so one stopAllActions in stopWork ends both.
    runner_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(kSpinSeconds), CallFunc::create([this] { setRotationForDentalDrill(); }))));
    runner_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(ToolSteps::kPollSeconds), CallFunc::create([this] { checkContactDrillHole(); }))));
    host_->appendTool(this);
}

// Distinct teeth and distinct pictures; the teeth keep their clean tooth
// beneath the hole.
void DentalDrillTool::addHoles() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> teeth;
    std::vector<int> pictures;
    for (int i = 0; i < count; ++i) {
        const int tooth = ToolSteps::drawUnusedTooth(teeth, LIST_TOOTH_DRILL_HOLE);
        const int picture = ToolSteps::drawUnused(pictures, 0, static_cast<int>(LIST_DRILL_HOLE.size()) - 1);

        DentalDrillHole* hole =
            DentalDrillHole::createDentalDrillHole("images/dentaldrillhole/" + LIST_DRILL_HOLE[picture] + ".png");
        hole->setScale(s);
        hole->setPosition(mouth + LIST_TOOTH_POS_MOUTH[tooth] * s);
        host_->toolLayer()->addChild(hole, ToolHost::z_dirt);
        // The clean poll pairs hole, hint and clone by index, so the three must be added in the
        // same pass and order.
        holes_.pushBack(hole);
        addHintAndClone(hole->getPosition());
    }
}

// The drill hangs its tip above the finger; the hints wait for the clean poll.
bool DentalDrillTool::onTouchBegan(Touch* touch, Event* event) {
    if (!TreatmentTool::onTouchBegan(touch, event)) return false;
    host_->hideStarTick(kStarName);
    const Vec2 at = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    // At a scale of 0.5 the first drill's lift of 150 becomes 75 above the touch point.
    sprite_->setPosition(at.x, at.y + shapeOf(drill_1_).lift * Lib::scale_of_sprite);
    return true;
}

void DentalDrillTool::endWork() {
    AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
    if (drag_) straighten();
}

// The actions are stopped before the angle is reset, since a wiggle still under way would turn the
// sprite again. This also cuts a move running on the sprite, so call it before starting one.
void DentalDrillTool::straighten() {
    sprite_->stopAllActions();
    sprite_->setRotation(0);
}

bool DentalDrillTool::checkContactWithDrillHole() const {
    const Rect tip = tipRect();
    for (const DentalDrillHole* hole : holes_)
        if (!hole->is_clean && tip.intersectsRect(hole->getBoundingBox())) return true;
    return false;
}

// Whirrs over an unfinished hole, held or not: the sound at most once a
// second, the bit pictures taking turns and a half-degree wiggle.
void DentalDrillTool::setRotationForDentalDrill() {
    if (!checkContactWithDrillHole()) {
        sound_.stop();
        sprite_->setRotation(0);
        // Stop first, then show: a Hide still waiting in a bit's sequence would make it vanish
        // again.
        for (Sprite* bit : {countersink_1_, countersink_2_}) {
            bit->stopAllActions();
            bit->setVisible(true);
        }
        return;
    }
    if (Lib::enable_sound) sound_.touch();
    // Each bit shows for 0.05 s of the 0.1 s cycle, one in the first half and the other in the
    // second, so the sequences last about until the next poll starts new ones.
    const float half = kSpinSeconds / 2;
    countersink_1_->runAction(
        Sequence::create(Show::create(), DelayTime::create(half), Hide::create(), DelayTime::create(half)));
    countersink_2_->runAction(
        Sequence::create(Hide::create(), DelayTime::create(half), Show::create(), DelayTime::create(half)));
    sprite_->runAction(Sequence::create(RotateTo::create(half, 0.5f), RotateTo::create(half, -0.5f)));
}

void DentalDrillTool::checkContactDrillHole() {
    if (!held_) return;
    const Rect tip = tipRect();
    for (int i = 0; i < static_cast<int>(holes_.size()); ++i) {
        DentalDrillHole* hole = holes_.at(i);
        if (hole->is_clean || !tip.intersectsRect(hole->getBoundingBox())) continue;
        ParticleRemind* hint = hints_.at(i);
        // Hidden on contact even while the hole is fading and can't count a new one; the loop
        // below may show it again in the same pass.
        hint->setVisible(false);
        if (!hole->is_enable_clean) continue;
        // Closes the hole until its fade is over. Otherwise every tick over the hole would count,
        // and both passes would be used up in two ticks.
        hole->is_enable_clean = false;
        const int before = hole->count_clean++;
        if (before == 0) {
            hole->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 100),
                                             CallFunc::create([hole] { hole->enableCleanDrill(); })));
        } else if (before == 1) {
            ObjectClone* clone = clones_.at(i);
            // The hole is finished before checkDentalDrillDone, which reads is_clean of every
            // hole. The fade runs on the hole itself, so it completes even if the drill moves
            // away; two fades of 1 s make 2 s the least time per hole.
            hole->runAction(Sequence::create(FadeOut::create(kFadeSeconds), CallFunc::create([hint, hole, clone, this] {
                                                 hint->hideParticle();
                                                 hole->cleanDrillHole();
                                                 clone->showParticleClean();
                                                 checkDentalDrillDone();
                                             })));
        }
    }
    // Exactly one hint while held: the first unfinished hole's.
    for (int i = 0; i < static_cast<int>(holes_.size()); ++i) {
        // With the first hole clean and the second not, the first hint is hidden, the second
        // shown, and the loop ends there.
        if (holes_.at(i)->is_clean) {
            hints_.at(i)->setVisible(false);
            continue;
        }
        hints_.at(i)->setVisible(true);
        break;
    }
}

bool DentalDrillTool::isCheckDentalDrillDone() const {
    // True for an empty list, so the answer has meaning only after addHoles.
    return std::all_of(holes_.begin(), holes_.end(), [](const DentalDrillHole* hole) { return hole->is_clean; });
}

void DentalDrillTool::stopWork() {
    AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
    // Ends the polls but not a fade already running on a hole; its callback can still reach
    // checkDentalDrillDone.
    runner_->stopAllActions();
    if (held_) straighten();
}

// Both drills bring the same star, named for neither.
void DentalDrillTool::checkDentalDrillDone() {
    if (!isCheckDentalDrillDone() || finished_) return;
    const float s = Lib::scale_of_sprite;
    const DrillShape& shape = shapeOf(drill_1_);
    // The count is compared before and after doneStep, so the name is given only to a star that
    // was just added, and back() is not called on an empty list.
    const size_t stars = host_->getListStarTick().size();
    doneStep(home_ + shape.star * s, Vec2(home_.x + shape.star_particle_x * s, home_.y));
    if (host_->getListStarTick().size() > stars) host_->getListStarTick().back()->setName(kStarName);
}
