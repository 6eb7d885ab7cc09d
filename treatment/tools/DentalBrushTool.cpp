/*
 * Scatters stains over the teeth and removes each one at the first touch of the tip, for the brush
 * and the hook alike. The overrides describe the stains to the base class as numbered targets: how
 * many there are, which are still open and what a hit does. A hit starts a chain of actions on the
 * stain itself, and the end of each chain checks whether all are clean. Stains, hints and clones
 * are matched by index.
 */
#include "treatment/tools/DentalBrushTool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "data/TreatmentKinds.h"
#include "pieces/DirtyOnTeeth.h"
#include "pieces/ObjectClone.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

const int kStainPictures = 8;

}  // namespace

DentalBrushTool::DentalBrushTool(ToolHost* host, const TreatmentKind& kind)
    : TreatmentTool(host, kind), hook_(kind.kind == kHookKind) {}

void DentalBrushTool::setUp(bool locked) {
    createTool(locked);
    if (hook_)
        addTip("images/anchor.png", 95.65f, 97.61f, 1, 1);
    else
        addTip("images/cham.png", 50, 82.3f, 48, 93);
    addStains();
    installTouch();
    host_->appendTool(this);
}

// Distinct teeth among the candidates and distinct pictures among the eight.
void DentalBrushTool::addStains() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = host_->getMouth()->getPosition();
    const int count = Lib::randomValueBetween(3, 4);
    std::vector<int> teeth;
    std::vector<int> pictures;
    for (int i = 0; i < count; ++i) {
        const int tooth = ToolSteps::drawUnusedTooth(teeth, LIST_TOOTH_DIRTY_ON_TEETH);
        // Draws 0 to 7 while the files are numbered 1 to 8, hence the + 1 below. At most four are
        // drawn, so unused pictures cannot run out.
        const int picture = ToolSteps::drawUnused(pictures, 0, kStainPictures - 1);

        DirtyOnTeeth* stain = DirtyOnTeeth::createDirtyOnTeeth("images/dirty/d" + std::to_string(picture + 1) + ".png");
        stain->setScale(s);
        stain->setPosition(mouth + LIST_TOOTH_POS_MOUTH[tooth] * s);
        host_->toolLayer()->addChild(stain, ToolHost::z_dirt);
        dirt_.pushBack(stain);
        addHintAndClone(stain->getPosition());
    }
}

int DentalBrushTool::targetCount() const { return static_cast<int>(dirt_.size()); }

Node* DentalBrushTool::targetAt(int index) const { return dirt_.at(index); }

// Both flags are needed: a hit clears is_enable_clean at once, but the stain is marked clean only
// after its fall.
bool DentalBrushTool::isTargetOpen(int index) const {
    const DirtyOnTeeth* stain = dirt_.at(index);
    return !stain->is_clean && stain->is_enable_clean;
}

void DentalBrushTool::hitTarget(int index) {
    DirtyOnTeeth* stain = dirt_.at(index);
    ObjectClone* clone = clones_.at(index);
    Lib::playSoundOne(hook_ ? "sounds/tool_hook.mp3" : "sounds/tool_dentalbrush.mp3");
    // Must happen before the next move is tested, or the same touch would hit the falling stain
    // again and start a second chain.
    stain->is_enable_clean = false;
    retireHint(index);

    // Landing height, 100 design units below the table's top edge: a table picture 330 high at
    // scale 0.5 gives 115.
    const float floor = (host_->getTable()->getContentSize().height - 100) * Lib::scale_of_sprite;
    auto* clean = CallFunc::create([stain] { stain->checkRemoveDirtyOnTeeth(); });
    auto* done = CallFunc::create([this] { checkDone(); });
    auto* hide = CallFunc::create([stain] { stain->setVisible(false); });
    auto* burst = CallFunc::create([clone] { clone->showParticleClean(); });
    // The brush counts before the last stain vanishes, the hook after.
    FiniteTimeAction* ending = hook_ ? static_cast<FiniteTimeAction*>(Sequence::create(clean, hide, burst, done))
                                     : static_cast<FiniteTimeAction*>(Sequence::create(clean, done, hide, burst));
    // The wobble takes 0.2 + 0.2 + 0.1 s and ends upright; with the 2 s fall the ending starts 2.5
    // s after the hit. Rotation leaves x alone, so the stain drops straight down.
    stain->runAction(Sequence::create(RotateTo::create(0.2f, 20), RotateTo::create(0.2f, -20),
                                      RotateTo::create(0.1f, 0),
                                      MoveTo::create(kFallSeconds, Vec2(stain->getPositionX(), floor)), ending));
}

bool DentalBrushTool::isCheckDone() const {
    return std::all_of(dirt_.begin(), dirt_.end(), [](const DirtyOnTeeth* stain) { return stain->is_clean; });
}

void DentalBrushTool::checkDone() {
    // Several chains can be under way at once, so most checks find a stain still unclean and
    // return; a finished tool is not finished again.
    if (!isCheckDone() || finished_) return;
    star_target_ = ToolSteps::cornerStarTarget(host_, this);
    doneStep(star_target_, home_);
}
