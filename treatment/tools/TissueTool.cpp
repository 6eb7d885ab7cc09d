/*
 * Runs the tissue box: a drag moves a paper picture while the box stays put, and each move tests
 * the paper against the tissues. wipe counts the contacts and, at the fourth, chains the clean-up
 * to checkTissueDone, which ends the step once no dirty tissue is left. A separate poll shows the
 * hint of one tissue to work on. tissues_, hints_ and clones_ are matched by index, so they must
 * grow together.
 */
#include "treatment/tools/TissueTool.h"

#include <algorithm>
#include <string>

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/Tissue.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

const char* const kPickUpSound = "sounds/touch_begin_tissue.mp3";
const char* const kWipeSound = "sounds/tool_tissue.mp3";
// Opacity after the first, second and third wipe; the fourth fades to 0 in wipe(), whose count < 4
// test must match this length.
const int kWipeOpacity[] = {200, 150, 100};

}  // namespace

void TissueTool::setUp(bool locked) {
    createTool(locked);
    runner_ = ToolSteps::addPollRunner(host_, [this] { checkContactTissue(); });
    sound_.setUp(ToolSteps::addRunner(host_), kWipeSound, kRearmSeconds);
    paper_ = Sprite::create("images/tissue_paper.png");
    paper_->setVisible(false);
    paper_->setScale(Lib::scale_of_sprite);
    host_->toolLayer()->addChild(paper_, ToolHost::z_tool + kHeldZ);
    installTouch();
    // A draw of 1 gives a single tissue on a jaw chosen by a second draw; otherwise both jaws get
    // one, the lower first.
    if (Lib::randomValueBetween(1, 2) == 1) {
        addTissue(Lib::randomValueBetween(0, 1) == 1);
    } else {
        addTissue(false);
        addTissue(true);
    }
    host_->appendTool(this);
}

void TissueTool::addTissue(bool upper) {
    const float s = Lib::scale_of_sprite;
    const std::vector<Vec2>& slots = upper ? LIST_TISSUE_POS_UP : LIST_TISSUE_POS_DOWN;
    // The index picks both the slot and the picture, so slot 0 of the upper list goes with
    // tissue_u0.png; lists and pictures must stay in the same order.
    const int i = Lib::randomValueBetween(0, static_cast<int>(slots.size()) - 1);
    const std::string picture = std::string("images/tissue/tissue_") + (upper ? "u" : "d") + std::to_string(i) + ".png";
    Tissue* tissue = Tissue::createTissue(picture);
    tissue->setScale(s);
    tissue->setPosition(host_->getMouth()->getPosition() + slots[i] * s);
    host_->toolLayer()->addChild(tissue, ToolHost::z_cover);
    tissues_.pushBack(tissue);
    addHintAndClone(tissue->getPosition());
}

bool TissueTool::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    if (!sprite_->getBoundingBox().containsPoint(location)) return false;
    Sprite* marker = getMarker();
    if (!marker || marker->getTag() == 0) return false;
    Lib::playSoundOne(kPickUpSound);
    // A locked tool is refused after the sound but before the tag and held_ change, so nothing has
    // to be undone.
    if (host_->refuseLockedTool(name_)) return false;
    marker->setTag(0);
    held_ = true;
    host_->showGuideForTool(name_);
    host_->hideStarTick(name_);
    paper_->setVisible(true);
    paper_->setPosition(sprite_->getPosition());
    host_->moveForEyes(touch);
    return true;
}

void TissueTool::onTouchMoved(Touch* touch, Event*) {
    host_->moveForEyes(touch);
    paper_->setPosition(paper_->getPosition() + touch->getDelta());
    if (finished_) return;
    const Rect paper = paper_->getBoundingBox();
    for (int i = 0; i < static_cast<int>(tissues_.size()); ++i) {
        Tissue* tissue = tissues_.at(i);
        if (tissue->is_clean || !tissue->is_enable_clean) continue;
        if (paper.intersectsRect(tissue->getBoundingBox())) wipe(i);
    }
    setSoundTissue();
}

void TissueTool::wipe(int index) {
    Tissue* tissue = tissues_.at(index);
    // A drag can report many moves over the same tissue, so it is barred here until the re-arm
    // after 1 s; the 0.5 s fade is over by then. The fourth wipe sets no re-arm, so the count
    // stops at 4.
    tissue->is_enable_clean = false;
    const int count = ++tissue->count_clean;
    if (count < 4) {
        tissue->runAction(FadeTo::create(kFadeSeconds, static_cast<uint8_t>(kWipeOpacity[count - 1])));
        tissue->runAction(Sequence::create(DelayTime::create(kRearmSeconds),
                                           CallFunc::create([tissue] { tissue->enableCleanTissue(); })));
        return;
    }
    ParticleRemind* hint = hints_.at(index);
    ObjectClone* clone = clones_.at(index);
    // The order matters: checkTissueDone reads is_clean, so it has to come after cleanTissue.
    tissue->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 0), CallFunc::create([tissue] { tissue->cleanTissue(); }),
                                       CallFunc::create([hint] { hint->hideParticle(); }),
                                       CallFunc::create([clone] { clone->showParticleClean(); }),
                                       CallFunc::create([this] { checkTissueDone(); })));
}

void TissueTool::onTouchEnded(Touch*, Event*) {
    held_ = false;
    host_->setPositionForEye();
    AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
    host_->hideGuide(name_);
    if (finished_)
        host_->showAllStarTickDone();
    else
        host_->hideParticleRemind(hints_);
    paper_->setVisible(false);
    paper_->setPosition(home_);
    // The box has not moved, so it can be taken again at once, with no flight to wait for.
    if (Sprite* marker = getMarker()) marker->setTag(1);
}

void TissueTool::checkContactTissue() {
    if (!held_) return;
    for (int i = 0; i < static_cast<int>(tissues_.size()); ++i) {
        // Hints of clean tissues ahead of the first dirty one are hidden; the loop ends at that
        // one and leaves later hints as they are.
        if (tissues_.at(i)->is_clean) {
            hints_.at(i)->setVisible(false);
            continue;
        }
        hints_.at(i)->setVisible(true);
        return;
    }
}

bool TissueTool::checkContactTissueForSound() const {
    const Rect paper = paper_->getBoundingBox();
    return std::any_of(tissues_.begin(), tissues_.end(), [&paper](const Tissue* tissue) {
        // The re-arm flag is not looked at, so rubbing sounds between counted wipes too.
        return !tissue->is_clean && paper.intersectsRect(tissue->getBoundingBox());
    });
}

void TissueTool::setSoundTissue() {
    sound_.follow(checkContactTissueForSound());
}

bool TissueTool::isCheckTissueDone() const {
    return std::all_of(tissues_.begin(), tissues_.end(), [](const Tissue* tissue) { return tissue->is_clean; });
}

void TissueTool::stopWork() {
    AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
    runner_->stopAllActions();
    paper_->setVisible(false);
    paper_->setPosition(home_);
}

void TissueTool::checkTissueDone() {
    // Reached after each tissue's last fade, so with two tissues the first call returns here.
    if (!isCheckTissueDone()) return;
    const float boxHeight = sprite_->getContentSize().height * Lib::scale_of_sprite;
    doneStep(Vec2(sprite_->getPositionX(), home_.y - boxHeight * 0.5f), home_);
}
