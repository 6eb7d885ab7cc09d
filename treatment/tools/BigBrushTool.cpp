/*
 * Places tartar patches on the teeth and lets the player scrub them off with the brush. Touch
 * moves do the work: each one shifts the tool, tests the tip against the patches, and updates
 * bubbles and sound. A separate poll only steers the hints. Patch, hint and clone of one tooth
 * share an index in their three lists, so these must be filled and kept in the same order. The
 * last patch to fade out finishes the tool.
 */
#include "treatment/tools/BigBrushTool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/TeethDirty.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

const char* const kScrubSound = "sounds/tool_big_brush.mp3";
// Opacity after the first and the second scrub; the third fades to 0 and needs no entry.
const int kScrubOpacity[] = {172, 89};

}  // namespace

void BigBrushTool::setUp(bool locked) {
    addPatches();
    createTool(locked);
    runner_ = ToolSteps::addRunner(host_);
    sound_.setUp(ToolSteps::addRunner(host_), kScrubSound, kRearmSeconds);
    addTip("images/cham.png", 19.35f, 85.55f, 40, 70);
    tip_->setVisible(true);
    bubble_ = ToolSteps::createParticle("particle_bubble");
    bubble_->setVisible(false);
    bubble_->setScale(Lib::scale_of_sprite);
    host_->toolLayer()->addChild(bubble_, ToolHost::z_tool);
    installTouch();
    // The poll runs from set-up on, held or not, and checkContactBigBrush itself returns early
    // when the tool is not held. The callback captures `this`, so the poll must not outlive the
    // tool; stopWork ends it.
    runner_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(ToolSteps::kPollSeconds), CallFunc::create([this] { checkContactBigBrush(); }))));
    host_->appendTool(this);
}

void BigBrushTool::addPatches() {
    const float s = Lib::scale_of_sprite;
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> used;
    for (int n = 0; n < count; ++n) {
        // `k` counts within the candidate list, while `tooth` below is the index for the position
        // and z-order tables. The two must not be swapped.
        const int k = ToolSteps::drawUnused(used, 0, static_cast<int>(LIST_TOOTH_TEETH_DIRTY.size()) - 1);
        const std::string& name = LIST_TOOTH_TEETH_DIRTY[k];
        const int tooth = ToolHost::indexOfTeeth(name);
        const int variant = Lib::randomValueBetween(0, 2);
        // Variant 0 takes the plain picture; 1 and 2 take the coloured ones, whose names end in _1
        // and _2.
        const std::string picture = variant == 0
                                        ? "images/partchar/teethdirty/" + name + ".png"
                                        : "images/partchar/teethdirtycolor/" + name + "_" + std::to_string(variant) + ".png";
        TeethDirty* patch = TeethDirty::createTeethDirty(picture);
        patch->setScale(s);
        patch->setPosition(host_->getMouth()->getPosition() + LIST_TOOTH_POS_MOUTH[tooth] * s);
        host_->toolLayer()->addChild(patch, LIST_TOOTH_ZORDER[tooth] + 1);
        patches_.pushBack(patch);
        addHintAndClone(patch->getPosition());
    }
}

void BigBrushTool::onTouchMoved(Touch* touch, Event*) {
    // The eyes follow the finger even when this tool is not being dragged.
    host_->moveForEyes(touch);
    if (!drag_) return;
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    // A finished brush still follows the finger but no longer scrubs or foams.
    if (finished_) {
        bubble_->setVisible(false);
        return;
    }
    // Read after the sprite has moved, so that hits and bubbles belong to the new position.
    const Rect tip = tipRect();
    bubble_->setPosition(tip.origin.x + tip.size.width / 2, tip.origin.y + tip.size.height / 2);
    for (int i = 0; i < static_cast<int>(patches_.size()); ++i) {
        TeethDirty* patch = patches_.at(i);
        if (patch->is_clean || !patch->is_enable_clean) continue;
        if (tip.intersectsRect(patch->getBoundingBox())) scrub(i);
    }
    bubble_->setVisible(checkShowParticleBubble());
    setSoundBigBrush();
}

void BigBrushTool::scrub(int index) {
    TeethDirty* patch = patches_.at(index);
    // Closed at once, because moves arrive many times during one contact and would otherwise use
    // up all three scrubs in an instant.
    patch->is_enable_clean = false;
    const int count = ++patch->count_clean;
    // The first scrub fades to 172 and the second to 89, each in 0.5 s. The patch opens again 1 s
    // after the scrub, so half a second after its fade has ended.
    if (count < 3) {
        patch->runAction(FadeTo::create(kFadeSeconds, static_cast<uint8_t>(kScrubOpacity[count - 1])));
        patch->runAction(Sequence::create(DelayTime::create(kRearmSeconds),
                                          CallFunc::create([patch] { patch->enableCleanTeethDirty(); })));
        return;
    }
    ParticleRemind* hint = hints_.at(index);
    ObjectClone* clone = clones_.at(index);
    // The order matters: the patch has to be marked clean before checkBigBrushDone looks at the
    // patches, or the last one would never finish the tool.
    patch->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 0), CallFunc::create([hint] { hint->hideParticle(); }),
                                      CallFunc::create([patch] { patch->cleanTeethDirty(); }),
                                      CallFunc::create([clone] { clone->showParticleClean(); }),
                                      CallFunc::create([this] { checkBigBrushDone(); })));
}

bool BigBrushTool::checkShowParticleBubble() const {
    const Rect tip = tipRect();
    return std::any_of(patches_.begin(), patches_.end(),
                       [&tip](const TeethDirty* patch) { return tip.intersectsRect(patch->getBoundingBox()); });
}

bool BigBrushTool::checkContactBigBrushForSound() const {
    const Rect tip = tipRect();
    return std::any_of(patches_.begin(), patches_.end(), [&tip](const TeethDirty* patch) {
        return !patch->is_clean && tip.intersectsRect(patch->getBoundingBox());
    });
}

void BigBrushTool::setSoundBigBrush() {
    // Reached from touch moves only, so a brush resting on a patch reports no new state.
    sound_.follow(checkContactBigBrushForSound());
}

// Shows one hint at a time, for the first unclean patch in list order. With patches 0 and 2 clean,
// hint 0 is hidden, hint 1 is shown and the loop stops there; hint 2 is reached only once patch 1
// is clean too.
void BigBrushTool::checkContactBigBrush() {
    if (!held_) return;
    for (int i = 0; i < static_cast<int>(patches_.size()); ++i) {
        if (patches_.at(i)->is_clean) {
            hints_.at(i)->setVisible(false);
            continue;
        }
        hints_.at(i)->setVisible(true);
        return;
    }
}

void BigBrushTool::endWork() {
    AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
    bubble_->setVisible(false);
}

void BigBrushTool::stopWork() {
    AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
    // Ends the hint poll. The fades run on the patches themselves and are not stopped by this.
    runner_->stopAllActions();
    bubble_->setVisible(false);
}

bool BigBrushTool::isCheckDoneBigBrush() const {
    // An empty list would count as done, but addPatches puts in at least three.
    return std::all_of(patches_.begin(), patches_.end(), [](const TeethDirty* patch) { return patch->is_clean; });
}

void BigBrushTool::checkBigBrushDone() {
    if (!isCheckDoneBigBrush()) return;
    doneStep(ToolSteps::cornerStarTarget(host_, this), home_);
}
