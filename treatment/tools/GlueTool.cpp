/*
 * Treats three or four cracks or red blobs, depending on the kind given at construction, by
 * covering each with cream. red_ selects the list in use, and the other one stays empty; the
 * target methods hide that choice behind a plain index. A hit closes its target at once, plays a
 * cover over it and, when the timed sequence ends, cleans the target and checks whether all are
 * clean. Hints and clones share the target's index, but covers do not.
 */
#include "treatment/tools/GlueTool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "data/TreatmentKinds.h"
#include "pieces/GlueCrack.h"
#include "pieces/GlueRed.h"
#include "pieces/ObjectClone.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

const char* const kGlueSound = "sounds/tool_glue.mp3";

}  // namespace

GlueTool::GlueTool(ToolHost* host, const TreatmentKind& kind)
    : TreatmentTool(host, kind), red_(kind.kind == kRedGlueKind) {}

void GlueTool::setUp(bool locked) {
    // Targets come first and touch last, so a touch can't find the target list still empty.
    if (red_)
        addBlobs();
    else
        addCracks();
    createTool(locked);
    if (red_)
        addTip("images/cham.png", 50, 95.81f, 20, 10);
    else
        addTip("images/cham.png", 50, 95.78f, 21, 11);
    tip_->setVisible(true);
    installTouch();
    host_->appendTool(this);
}

void GlueTool::addCracks() {
    const float s = Lib::scale_of_sprite;
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> teeth;
    std::vector<int> pictures;
    for (int n = 0; n < count; ++n) {
        const int tooth = ToolSteps::drawUnusedTooth(teeth, LIST_TOOTH_GLUE_CRACK);
        const int j = ToolSteps::drawUnused(pictures, 0, static_cast<int>(LIST_GLUE_CRACK.size()) - 1);
        GlueCrack* crack = GlueCrack::createGlueCrack("images/gluecrack/" + LIST_GLUE_CRACK[j] + ".png");
        crack->setScale(s);
        // hitTarget builds the cover's file name from this: a crack named "x" is covered by
        // "x_cream.png".
        crack->setName(LIST_GLUE_CRACK[j]);
        crack->setPosition(host_->getMouth()->getPosition() + LIST_TOOTH_POS_MOUTH[tooth] * s);
        host_->toolLayer()->addChild(crack, ToolHost::z_dirt);
        cracks_.pushBack(crack);
        addHintAndClone(crack->getPosition());
    }
}

void GlueTool::addBlobs() {
    const float s = Lib::scale_of_sprite;
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> slots;
    for (int n = 0; n < count; ++n) {
        // One draw picks both picture and place, so a blob picture appears only at its own spot.
        // The tag keeps this index for hitTarget, which turns the cover by it.
        const int i = ToolSteps::drawUnused(slots, 0, static_cast<int>(LIST_GLUE_RED.size()) - 1);
        GlueRed* blob = GlueRed::createGlueRed("images/gluered/" + LIST_GLUE_RED[i] + ".png");
        blob->setScale(s);
        blob->setTag(i);
        blob->setPosition(host_->getMouth()->getPosition() + LIST_GLUE_RED_POS[i] * s);
        host_->toolLayer()->addChild(blob, ToolHost::z_spot);
        blobs_.pushBack(blob);
        addHintAndClone(blob->getPosition());
    }
}

// Counts clean targets too, so indices stay valid through the whole step; isTargetOpen tells which
// can still be hit.
int GlueTool::targetCount() const { return static_cast<int>(red_ ? blobs_.size() : cracks_.size()); }

Node* GlueTool::targetAt(int index) const {
    if (red_) return blobs_.at(index);
    return cracks_.at(index);
}

// A target under its cover is not clean yet but already closed, so both flags are needed.
bool GlueTool::isTargetOpen(int index) const {
    if (red_) return !blobs_.at(index)->is_clean && blobs_.at(index)->is_enable_clean;
    return !cracks_.at(index)->is_clean && cracks_.at(index)->is_enable_clean;
}

// The index follows the order of hits, not the targets: if the third target is hit first, its
// cover is number 0. Null for an index with no cover yet.
Sprite* GlueTool::getCover(int index) const {
    return index >= 0 && index < static_cast<int>(covers_.size()) ? covers_.at(index) : nullptr;
}

// The cover grows, holds and fades; it stays in the scene, invisible.
Sprite* GlueTool::addCover(const std::string& picture, const Vec2& position, int z) {
    Sprite* cover = Sprite::create(picture);
    cover->setPosition(position);
    cover->setScale(0);
    host_->toolLayer()->addChild(cover, z);
    cover->runAction(Sequence::create(ScaleTo::create(kCoverGrow, Lib::scale_of_sprite), DelayTime::create(kCoverHold),
                                      FadeOut::create(kCoverFade)));
    covers_.pushBack(cover);
    return cover;
}

// Expects a valid index of an open target and does not check it; a second hit would add another
// cover and sequence.
void GlueTool::hitTarget(int index) {
    Lib::playSoundOne(kGlueSound);
    retireHint(index);
    ObjectClone* clone = clones_.at(index);
    auto* burst = CallFunc::create([clone] { clone->showParticleClean(); });
    auto* done = CallFunc::create([this] { checkGlueDone(); });
    if (!red_) {
        GlueCrack* crack = cracks_.at(index);
        crack->is_enable_clean = false;
        addCover("images/gluecrack/" + crack->getName() + "_cream.png", crack->getPosition(), ToolHost::z_cover);
        // The crack waits while the cover grows and holds, then fades together with it, so it is
        // not seen again from under the cream. Cleaning comes before done, which reads is_clean.
        crack->runAction(Sequence::create(DelayTime::create(kCoverGrow + kCoverHold), FadeOut::create(kCoverFade),
                                          CallFunc::create([crack] { crack->cleanGlueCrack(); }), burst, done));
        return;
    }
    GlueRed* blob = blobs_.at(index);
    blob->is_enable_clean = false;
    Sprite* cover = addCover("images/gluered/cream_blue.png", blob->getPosition(), ToolHost::z_spot);
    // One cream picture serves all spots: tags 1 and 3 mirror it, tag 2 turns it by -42 degrees,
    // and other tags use it as it is.
    if (blob->getTag() == 1 || blob->getTag() == 3) cover->setFlippedX(true);
    if (blob->getTag() == 2) cover->setRotation(-42);
    // The blob vanishes at 0.3 s under the growing cover and counts as clean at 3.2 s.
    blob->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create(), DelayTime::create(2.9f),
                                     CallFunc::create([blob] { blob->cleanGlueRed(); }), burst, done));
}

// True for an empty list, so ask only after setUp has added the targets.
bool GlueTool::isCheckGlueDone() const {
    if (red_) return std::all_of(blobs_.begin(), blobs_.end(), [](const GlueRed* blob) { return blob->is_clean; });
    return std::all_of(cracks_.begin(), cracks_.end(), [](const GlueCrack* crack) { return crack->is_clean; });
}

void GlueTool::checkGlueDone() {
    // Runs once at the end of each target's sequence. With four targets the first three calls
    // return here, and the last one to become clean ends the step.
    if (!isCheckGlueDone()) return;
    doneStep(ToolSteps::cornerStarTarget(host_, this), home_);
}
