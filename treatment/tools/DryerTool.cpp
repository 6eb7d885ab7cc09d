/*
 * Dries one wet tooth in four contacts made while the dryer is held. Setting up draws a slot and,
 * for some slots, a variant, which together give the picture and place of the tooth; a poll then
 * tests the tip against it. A touch starts a looping sound and an air particle, each move carries
 * the particle along, and the release stops the sound. Each contact closes the tooth until its
 * fade is over, and the last fade's callback finishes the tooth and ends the step.
 */
#include "treatment/tools/DryerTool.h"

#include <algorithm>

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/DryTeeth.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

const char* const DryerTool::kSound = "sounds/tool_dryer.mp3";

namespace {

// PETER is no patient of the twelve, but keeps the boy pictures.
const char* const kBoys[] = {"HENRY", "STONE", "BARRY", "PETER", "JAMES", "SANTA"};
// Indexed by the contacts counted before the current one: 0 gives 200, 1 gives 150, 2 gives 100.
// The fourth contact fades out and does not use the table.
const int kStepOpacity[] = {200, 150, 100};
const Vec2 kSharedLower(-146, -98);
const Vec2 kSharedUpper(156, 53);

// The zero offset is only a filler: addWetTooth ignores it when at_tooth is true.
DryerTool::WetTooth atTooth(const std::string& picture) { return {picture, true, Vec2()}; }

}  // namespace

bool DryerTool::isBoy(const std::string& character) {
    return std::find(std::begin(kBoys), std::end(kBoys), character) != std::end(kBoys);
}

// Three cases have a further draw: a boy's slot 0 (0 to 1), a girl's slot 1 (1 to 2) and a girl's
// slot 3 (0 to 4). In the others low and high stay untouched, and addWetTooth passes 0 as the
// variant.
bool DryerTool::variantRange(bool boy, int slot, int& low, int& high) {
    if (boy && slot == 0) low = 0, high = 1;
    else if (!boy && slot == 1) low = 1, high = 2;
    else if (!boy && slot == 3) low = 0, high = 4;
    else return false;
    return true;
}

// The variant must come from variantRange for the same boy and slot, as it goes into the file name
// unchecked. A girl with slot 3 and variant 2 gets the fourth listed name with "_2.png" at its
// tooth; with variant 0 she gets the shared upper picture at its fixed offset.
DryerTool::WetTooth DryerTool::wetToothFor(bool boy, int slot, int variant) {
    const WetTooth lowerShared = {"images/dryteeth/td2_0.png", false, kSharedLower};
    const WetTooth upperShared = {"images/dryteeth/tu7_0.png", false, kSharedUpper};
    const std::string set = boy ? "images/dryteeth/boy/" : "images/dryteeth/girl/";
    switch (slot) {
        case 0:
            if (boy && variant == 1) return atTooth(set + "td2_1.png");
            return lowerShared;
        case 1:
            return atTooth(set + LIST_TOOTH_DRY_TEETH[1] + "_" + std::to_string(boy ? 1 : variant) + ".png");
        case 2:
            return atTooth(set + "tu3_1.png");
        default:
            if (boy || variant == 0) return upperShared;
            return atTooth(set + LIST_TOOTH_DRY_TEETH[3] + "_" + std::to_string(variant) + ".png");
    }
}

void DryerTool::setUp(bool locked) {
    createTool(locked);
    // The tip below has the same height, 90.18 percent, but lies left of the picture at -11.45
    // percent. Moving the sprite moves both.
    sprite_->setAnchorPoint(Vec2(0.0496f, 0.9018f));
    runner_ = ToolSteps::addRunner(host_);
    addTip("images/cham.png", -11.45f, 90.18f, 100, 25);
    particle_ = ToolSteps::createParticle("particle_dry");
    particle_->setVisible(false);
    // Needs the sprite from createTool. The particle must also exist before installTouch, because
    // startWork and afterMove use it without a check.
    particle_->setPosition(sprite_->getPosition());
    host_->toolLayer()->addChild(particle_, ToolHost::z_particle);
    addWetTooth();
    installTouch();
    runner_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(ToolSteps::kPollSeconds), CallFunc::create([this] { checkContactDryer(); }))));
    host_->appendTool(this);
}

// Not entered among the used teeth: the clean tooth lies beneath.
void DryerTool::addWetTooth() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    // Clamps the index to the list: -1 becomes 0, and a value past the end becomes the last
    // character.
    const int index = std::max(0, std::min(Lib::index_of_char, static_cast<int>(LIST_CHARACTER.size()) - 1));
    const bool boy = isBoy(LIST_CHARACTER[index]);
    const int slot = Lib::randomValueBetween(0, static_cast<int>(LIST_TOOTH_DRY_TEETH.size()) - 1);
    int low = 0;
    int high = 0;
    const int variant = variantRange(boy, slot, low, high) ? Lib::randomValueBetween(low, high) : 0;
    const WetTooth wet = wetToothFor(boy, slot, variant);
    // Both kinds of place are measured from the mouth and scaled alike; only the source of the
    // offset differs, the tooth's table entry or the shared picture's own.
    const Vec2 at = wet.at_tooth ? mouth + LIST_TOOTH_POS_MOUTH[ToolHost::indexOfTeeth(LIST_TOOTH_DRY_TEETH[slot])] * s
                                 : mouth + wet.offset * s;
    DryTeeth* tooth = DryTeeth::createDryTeeth(wet.picture);
    tooth->setScale(s);
    tooth->setPosition(at);
    host_->toolLayer()->addChild(tooth, ToolHost::z_dirt);
    teeth_.pushBack(tooth);
    addHintAndClone(at);
}

bool DryerTool::onTouchBegan(Touch* touch, Event* event) {
    if (!TreatmentTool::onTouchBegan(touch, event)) return false;
    const Vec2 at = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    // At a scale of 0.5 the dryer is put 65 above the touch point.
    sprite_->setPosition(at.x, at.y + kLift * Lib::scale_of_sprite);
    return true;
}

// The particle shows where it last was and joins the dryer at the first move.
void DryerTool::startWork() {
    // The sound loops until it is stopped by this id, which endWork and stopWork both do. With
    // sound off, effect_id_ keeps its earlier value.
    if (Lib::enable_sound) effect_id_ = AudioManager2::getInstance()->playEffect(kSound, true, 0.8f);
    particle_->setVisible(true);
}

void DryerTool::afterMove() { particle_->setPosition(sprite_->getPosition()); }

void DryerTool::endWork() {
    AudioManager2::getInstance()->stopEffect(effect_id_);
    // While drag_ is off, the release stops only the sound and leaves the particle as it is.
    if (!drag_) return;
    particle_->setVisible(false);
    particle_->setPosition(home_);
}

void DryerTool::checkContactDryer() {
    if (!held_) return;
    const Rect tip = tipRect();
    for (int i = 0; i < static_cast<int>(teeth_.size()); ++i) {
        DryTeeth* tooth = teeth_.at(i);
        if (tooth->is_clean || !tooth->is_enable_clean || !tip.intersectsRect(tooth->getBoundingBox())) continue;
        // Closed until the fade's callback, so a nozzle resting on the tooth counts once per fade
        // and not once per tick. Three fades of 0.5 s and one of 1 s make 2.5 s the least time.
        tooth->is_enable_clean = false;
        const int before = tooth->count_clean++;
        if (before < 3) {
            tooth->runAction(Sequence::create(FadeTo::create(kStepSeconds, static_cast<uint8_t>(kStepOpacity[before])),
                                              CallFunc::create([tooth] { tooth->enableCleanDryTeeth(); })));
            continue;
        }
        ParticleRemind* hint = hints_.at(i);
        ObjectClone* clone = clones_.at(i);
        // cleanDryTeeth comes before checkDryerDone, which reads is_clean.
        tooth->runAction(Sequence::create(FadeOut::create(kLastSeconds), CallFunc::create([hint, tooth, clone, this] {
                                              hint->hideParticle();
                                              tooth->cleanDryTeeth();
                                              clone->showParticleClean();
                                              checkDryerDone();
                                          })));
    }
    // Runs on each tick while held, with or without contact, and shows the hint of the first tooth
    // that is still wet.
    for (int i = 0; i < static_cast<int>(teeth_.size()); ++i) {
        if (teeth_.at(i)->is_clean) {
            hints_.at(i)->setVisible(false);
            continue;
        }
        hints_.at(i)->setVisible(true);
        break;
    }
}

bool DryerTool::isCheckDryerDone() const {
    return std::all_of(teeth_.begin(), teeth_.end(), [](const DryTeeth* tooth) { return tooth->is_clean; });
}

void DryerTool::stopWork() {
    AudioManager2::getInstance()->stopEffect(effect_id_);
    // Stops the poll only; a fade already running on the tooth goes on to its callback.
    runner_->stopAllActions();
    if (!held_) return;
    particle_->setVisible(false);
    particle_->setPosition(home_);
    sprite_->setRotation(0);
}

void DryerTool::checkDryerDone() {
    if (!isCheckDryerDone() || finished_) return;
    const float s = Lib::scale_of_sprite;
    // At a scale of 0.5 the first point is 80 right of and 70 below home, the second 62.5 right of
    // it.
    doneStep(Vec2(home_.x + 160 * s, home_.y - 140 * s), Vec2(home_.x + 125 * s, home_.y));
}
