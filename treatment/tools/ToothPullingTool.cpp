/*
 * Builds and tracks the teeth that a picker-driven tool works on, one held target at a time.
 * addTargets fills targets_, hit_boxes_, clean_, the hints and the clones in step, so an index
 * from targetMet or heldTarget fits all of them. The touched_, waiting_ and target_index_ fields
 * are only read here, and together they decide what heldTarget reports. Once a target is marked
 * clean it is no longer met or held.
 */
#include "treatment/tools/ToothPullingTool.h"

#include <algorithm>
#include <vector>

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/PopupTeethSticker.h"
#include "pieces/TeethBroken.h"
#include "pieces/TeethLost.h"
#include "pieces/TeethSpecial.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"
#include "ui/Button.h"

using namespace engine;

// The candidates must be at least as many as the targets drawn, up to four, because drawUnused
// repeats until it finds a fresh index.
void ToothPullingTool::addTargets(const std::vector<std::string>& candidates, const std::string& pictureFolder,
                                  bool hidden) {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> taken;
    for (int i = 0; i < count; ++i) {
        const int k = ToolSteps::drawUnused(taken, 0, static_cast<int>(candidates.size()) - 1);
        const int tooth = ToolHost::indexOfTeeth(candidates[k]);
        host_->getListTeethUsed().push_back(tooth);
        const std::string picture = pictureFolder + LIST_TOOTH_NAME[tooth] + ".png";
        Sprite* target = hidden ? static_cast<Sprite*>(TeethLost::createTeethLost(picture))
                                : static_cast<Sprite*>(TeethBroken::createTeethBroken(picture));
        target->setScale(s);
        target->setTag(tooth);
        // The offset from the mouth is in design pixels: (10, 20) at a scale of 0.5 lands 5 right
        // of the mouth and 10 above it.
        target->setPosition(mouth + LIST_TOOTH_POS_MOUTH[tooth] * s);
        target->setVisible(!hidden);
        host_->toolLayer()->addChild(target, LIST_TOOTH_ZORDER[tooth]);
        targets_.pushBack(target);
        clean_.push_back(false);

        // Never shown; targetMet uses just its bounding box, which is why it can be larger than
        // the picture.
        Sprite* box = Sprite::create("images/anchor.png");
        box->setScale(3 * s);
        box->setVisible(false);
        box->setPosition(target->getPosition());
        host_->toolLayer()->addChild(box);
        hit_boxes_.pushBack(box);
        addHintAndClone(target->getPosition());

        TeethSpecial* record = TeethSpecial::createTeethSpecial();
        // Stored as a float; ToothReplacement finds the record by casting the tooth index the same
        // way, which is exact for such small numbers.
        record->index_teeth = static_cast<float>(tooth);
        TeethSpecial::vector_teeth_special.pushBack(record);
    }
}

// An index outside the list, such as -1, counts as not clean.
bool ToothPullingTool::isTargetClean(int index) const {
    return index >= 0 && index < static_cast<int>(clean_.size()) && clean_[index];
}

// The target sprites keep their own flag too, for whoever reads them.
void ToothPullingTool::setTargetClean(int index) {
    if (index < 0 || index >= static_cast<int>(clean_.size())) return;
    clean_[index] = true;
    Sprite* target = targets_.at(index);
    // One of the two casts matches, depending on whether addTargets built hidden or visible
    // targets.
    if (auto* broken = dynamic_cast<TeethBroken*>(target)) broken->is_clean = true;
    if (auto* lost = dynamic_cast<TeethLost*>(target)) lost->is_clean = true;
}

// all_of is true for an empty list, so this means something only after addTargets.
bool ToothPullingTool::isCheckDone() const {
    return std::all_of(clean_.begin(), clean_.end(), [](bool clean) { return clean; });
}

// Turns to -1 as soon as the target is marked clean, so read the index before calling
// setTargetClean.
int ToothPullingTool::heldTarget() const {
    if (!touched_ || !waiting_ || isTargetClean(target_index_)) return -1;
    return target_index_;
}

PopupTeethSticker* ToothPullingTool::picker() const { return host_->getPopupTeethSticker(); }

void ToothPullingTool::showPicker(bool withClose) {
    PopupTeethSticker* popup = picker();
    if (!popup) return;
    popup->setVisible(true);
    if (popup->closeButton) popup->closeButton->setVisible(withClose);
}

// When the tip meets several boxes the lowest index wins.
int ToothPullingTool::targetMet(bool needsEnabled) const {
    const Rect tip = tipRect();
    for (int i = 0; i < static_cast<int>(targets_.size()); ++i) {
        if (clean_[i] || (needsEnabled && !isTargetEnabled(i))) continue;
        if (tip.intersectsRect(hit_boxes_.at(i)->getBoundingBox())) return i;
    }
    return -1;
}

void ToothPullingTool::finishTool() {
    // Keeps the sound and the count from running twice.
    if (finished_) return;
    finished_ = true;
    Lib::playSoundOne(kDoneSound);
    host_->completeTool(name_, ToolSteps::cornerStarTarget(host_, this), home_);
}

void ToothPullingTool::goHomeOver(float seconds, bool showStars) {
    Sprite* marker = getMarker();
    Sprite* sprite = sprite_;
    ToolHost* host = host_;
    // The callback copies the pointers and the flag instead of capturing this, so it reads no
    // member of the tool when it runs.
    sprite_->runAction(Sequence::create(MoveTo::create(seconds, home_), CallFunc::create([marker, sprite, host, showStars] {
                                            if (marker) marker->setTag(1);
                                            sprite->setLocalZOrder(ToolHost::z_tool);
                                            if (showStars) host->showAllStarTickDone();
                                        })));
}
