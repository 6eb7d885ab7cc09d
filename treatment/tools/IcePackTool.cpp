/*
 * Wears gums down by contact with a dragged pack. Contact is looked for by a repeating poll rather
 * than on touch moves, so a pack resting on a gum keeps working. A contact starts a shrink, and
 * the end of that shrink either opens the gum for its second contact or cleans it and runs the
 * done check. Gums, hints and clones are matched by index, so they have to be added together, one
 * of each per gum.
 */
#include "treatment/tools/IcePackTool.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/IceGum.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

void IcePackTool::setUp(bool locked) {
    createTool(locked);
    runner_ = ToolSteps::addPollRunner(host_, [this] { checkContactIceGum(); });
    addGums();
    installTouch();
    host_->appendTool(this);
}

void IcePackTool::addGums() {
    const float s = Lib::scale_of_sprite;
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> slots;
    for (int n = 0; n < count; ++n) {
        // The drawn indices collect in slots, which keeps two gums from sharing a place.
        const int k = ToolSteps::drawUnused(slots, 0, static_cast<int>(LIST_ICE_GUM_POS.size()) - 1);
        IceGum* gum = IceGum::createIceGum("images/ice_pack_gum.png");
        gum->setRotation(static_cast<float>(LIST_ICE_GUM_ROTATION[k]));
        gum->setScale(s);
        gum->setAnchorPoint(Vec2(0.5f, 0));
        // Offsets scale with the sprites: at scale 0.5 an offset of (100, 40) puts the gum (50,
        // 20) from the mouth.
        gum->setPosition(host_->getMouth()->getPosition() + LIST_ICE_GUM_POS[k] * s);
        host_->toolLayer()->addChild(gum, ToolHost::z_ice_gum);
        gums_.pushBack(gum);
        addHintAndClone(gum->getPosition());
    }
}

void IcePackTool::startWork() { sprite_->setScale(kHeldScale * Lib::scale_of_sprite); }

// The pack grows back on its way home.
void IcePackTool::endWork() {
    if (drag_) sprite_->runAction(ScaleTo::create(kReturnSeconds, Lib::scale_of_sprite));
}

void IcePackTool::checkContactIceGum() {
    if (!held_) return;
    // The box follows the held scale, so it covers 0.6 x 0.6 = 0.36 of the area it has at rest.
    const Rect pack = sprite_->getBoundingBox();
    for (int i = 0; i < static_cast<int>(gums_.size()); ++i) {
        IceGum* gum = gums_.at(i);
        if (gum->is_clean || !gum->is_enable_clean) continue;
        if (pack.intersectsRect(gum->getBoundingBox())) touchGum(i);
    }
    // The first gum not yet clean gets its hint switched on, and the return leaves the later hints
    // as they are.
    for (int i = 0; i < static_cast<int>(gums_.size()); ++i) {
        if (gums_.at(i)->is_clean) {
            hints_.at(i)->setVisible(false);
            continue;
        }
        hints_.at(i)->setVisible(true);
        return;
    }
}

void IcePackTool::touchGum(int index) {
    IceGum* gum = gums_.at(index);
    // Cleared before the shrink starts, or each poll during it would count as another contact.
    gum->is_enable_clean = false;
    const int before = gum->count_clean++;
    if (before == 0) {
        gum->runAction(Sequence::create(ScaleTo::create(kShrinkSeconds, 0.5f * Lib::scale_of_sprite),
                                        CallFunc::create([gum] { gum->enableCleanIceGum(); })));
        return;
    }
    ParticleRemind* hint = hints_.at(index);
    ObjectClone* clone = clones_.at(index);
    // The gum is cleaned before the last callback, because the done check reads is_clean.
    gum->runAction(Sequence::create(ScaleTo::create(kShrinkSeconds, 0), CallFunc::create([gum] { gum->cleanIceGum(); }),
                                    CallFunc::create([hint] { hint->hideParticle(); }),
                                    CallFunc::create([clone] { clone->showParticleClean(); }),
                                    CallFunc::create([this] { checkIcePackDone(); })));
}

void IcePackTool::stopWork() {
    runner_->stopAllActions();
    if (held_) sprite_->setScale(Lib::scale_of_sprite);
}

bool IcePackTool::isCheckIcePackDone() const {
    return std::all_of(gums_.begin(), gums_.end(), [](const IceGum* gum) { return gum->is_clean; });
}

void IcePackTool::checkIcePackDone() {
    if (!isCheckIcePackDone()) return;
    doneStep(ToolSteps::cornerStarTarget(host_, this), home_);
}
