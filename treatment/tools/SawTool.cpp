/*
 * Grinds lumps away with a spinning blade in three contacts each. A poll compares the blade with
 * the lumps while the saw is held, and each contact starts a fade that must end before the lump
 * can be hit again. The third fade cleans the lump and runs the done check. Sound and spin start
 * together in startWork and are ended by endWork or stopWork. Lumps, hints and clones share one
 * index.
 */
#include "treatment/tools/SawTool.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/SawDirty.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

const char* const SawTool::kSound = "sounds/tool_saw.mp3";

namespace {

// Opacity after the first and second contact, indexed by the contacts counted before. The third
// fades to nothing and needs no entry.
const int kStepOpacity[] = {150, 100};

}  // namespace

void SawTool::setUp(bool locked) {
    addLumps();
    createTool(locked);
    runner_ = ToolSteps::addRunner(host_);
    blade_ = Sprite::create("images/saw.png");
    const Size size = sprite_->getContentSize();
    // Just beyond the saw's top edge, in the saw's own coordinates, so the blade moves along with
    // it.
    blade_->setPosition(size.width * 0.5f, size.height + 25);
    sprite_->addChild(blade_);
    installTouch();
    // The poll runs from setup on and does nothing until the saw is held.
    runner_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(ToolSteps::kPollSeconds),
                                                              CallFunc::create([this] { checkContactSaw(); }))));
    host_->appendTool(this);
}

// Distinct slots; the variant is drawn per lump and may repeat.
void SawTool::addLumps() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> taken;
    for (int i = 0; i < count; ++i) {
        const int slot = ToolSteps::drawUnused(taken, 0, static_cast<int>(LIST_TOOTH_SAW_DIRTY.size()) - 1);
        const int variant = Lib::randomValueBetween(1, 2);
        SawDirty* lump = SawDirty::createSawDirty("images/sawdirty/" + LIST_TOOTH_SAW_DIRTY[slot] + "_" +
                                                  std::to_string(variant) + ".png");
        lump->setScale(s);
        lump->setPosition(mouth + LIST_SAW_DIRT_POS[slot] * s);
        host_->toolLayer()->addChild(lump, ToolHost::z_dirt);
        lumps_.pushBack(lump);
        addHintAndClone(lump->getPosition());
    }
}

void SawTool::startWork() {
    // The sound loops, so its id is kept to stop it later.
    if (Lib::enable_sound) sound_id_ = AudioManager2::getInstance()->playEffect(kSound, true, 1.0f);
    // Two half turns to absolute angles; 360 leaves the blade looking as it did at 0, so the loop
    // has no visible seam.
    blade_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(kHalfTurnSeconds, 180),
                                                             RotateTo::create(kHalfTurnSeconds, 360))));
}

void SawTool::stopBlade() {
    blade_->stopAllActions();
    blade_->setRotation(0);
}

void SawTool::endWork() {
    AudioManager2::getInstance()->stopEffect(sound_id_);
    if (drag_) stopBlade();
}

// Built by hand because the blade's own box would be in the saw's coordinates and change as it
// turns. A 60 by 60 blade at scale 0.5 centred on (200, 300) gives a 30 by 30 box from (185, 285).
// The result is in world space, so the lumps' layer has to line up with that.
Rect SawTool::bladeRect() const {
    const Vec2 centre = sprite_->convertToWorldSpace(blade_->getPosition());
    const Size size = blade_->getContentSize();
    const float width = size.width * Lib::scale_of_sprite;
    const float height = size.height * Lib::scale_of_sprite;
    return Rect(centre.x - width / 2, centre.y - height / 2, width, height);
}

void SawTool::checkContactSaw() {
    if (!held_) return;
    const Rect blade = bladeRect();
    for (int i = 0; i < static_cast<int>(lumps_.size()); ++i) {
        SawDirty* lump = lumps_.at(i);
        if (lump->is_clean || !lump->is_enable_clean || !blade.intersectsRect(lump->getBoundingBox())) continue;
        // Closes the lump until its fade ends. A blade left in place then counts again at the next
        // poll, so resting on a lump is enough to clear it.
        lump->is_enable_clean = false;
        const int before = lump->count_clean++;
        if (before < 2) {
            lump->runAction(Sequence::create(FadeTo::create(kFadeSeconds, static_cast<uint8_t>(kStepOpacity[before])),
                                             CallFunc::create([lump] { lump->enableCleanSawDirty(); })));
        } else if (before == 2) {
            ParticleRemind* hint = hints_.at(i);
            ObjectClone* clone = clones_.at(i);
            // The lump is cleaned before checkDoneSaw, which would otherwise still find it open.
            lump->runAction(Sequence::create(FadeOut::create(kFadeSeconds), CallFunc::create([hint, lump, clone, this] {
                                                 hint->hideParticle();
                                                 lump->cleanSawDirty();
                                                 clone->showParticleClean();
                                                 checkDoneSaw();
                                             })));
        }
    }
    // Guides the player to one lump at a time: the first in order that isn't clean.
    for (int i = 0; i < static_cast<int>(lumps_.size()); ++i) {
        if (lumps_.at(i)->is_clean) {
            hints_.at(i)->setVisible(false);
            continue;
        }
        hints_.at(i)->setVisible(true);
        break;
    }
}

bool SawTool::isCheckDoneSaw() const {
    return std::all_of(lumps_.begin(), lumps_.end(), [](const SawDirty* lump) { return lump->is_clean; });
}

void SawTool::stopWork() {
    AudioManager2::getInstance()->stopEffect(sound_id_);
    runner_->stopAllActions();
    // A saw that isn't held has no spin to stop here.
    if (held_) stopBlade();
}

void SawTool::checkDoneSaw() {
    // Keeps the step from being completed a second time.
    if (!isCheckDoneSaw() || finished_) return;
    doneStep(ToolSteps::cornerStarTarget(host_, this), home_);
}
