/*
 * Clears two alternating smell clouds with a spray whose flavour is chosen first. The first touch
 * opens the picker, and its release sets picked_; from then on a touch holds the spray, which
 * turns on sound, particle and the contact poll. The poll counts passes on the first cloud alone
 * and fades the second along with it, until the fourth fade's callback ends the step. The marker's
 * tag guards the touches: 0 refuses a new one, and each way through the release sets it back to 1,
 * at once or after the move home.
 */
#include "treatment/tools/FreshTool.h"

#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/PopupFresh.h"
#include "ui/Button.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

const char* const FreshTool::kSound = "sounds/tool_fresh.mp3";

namespace {

const int kPassOpacity[] = {200, 150, 100};

// Two runs started together with opposite arguments alternate, 0.2 s each in a cycle of 0.4 s. The
// cast gives both branches of the conditional a common type, as Show and Hide pointers have none
// of their own.
RepeatForever* blink(bool shownFirst) {
    FiniteTimeAction* first = shownFirst ? static_cast<FiniteTimeAction*>(Show::create()) : Hide::create();
    FiniteTimeAction* second = shownFirst ? static_cast<FiniteTimeAction*>(Hide::create()) : Show::create();
    return RepeatForever::create(Sequence::create(first, DelayTime::create(FreshTool::kBlinkSeconds), second,
                                                  DelayTime::create(FreshTool::kBlinkSeconds)));
}

}  // namespace

void FreshTool::setUp(bool locked) {
    const float s = Lib::scale_of_sprite;
    host_->addPopupFresh();
    const Vec2 mouth = host_->getMouth()->getPosition();
    smell_1_ = Smell::createSmell("images/smell/smell1.png");
    smell_1_->setVisible(false);
    smell_1_->setScale(s);
    smell_1_->setPosition(mouth.x, mouth.y - 30 * s);
    host_->toolLayer()->addChild(smell_1_, ToolHost::z_smell);
    smell_2_ = Smell::createSmell("images/smell/smell2.png");
    smell_2_->setScale(s);
    smell_2_->setPosition(smell_1_->getPosition());
    host_->toolLayer()->addChild(smell_2_, ToolHost::z_smell);
    // One of the two always shows.
    smell_1_->runAction(blink(true));
    smell_2_->runAction(blink(false));

    createTool(locked);
    // The recorded flavour until chooseFlavour replaces it.
    Lib::string_for_fresh = "fresh1";
    addTip("images/cham.png", -31.74f, 83.38f, 100, 25);
    runner_ = ToolSteps::addRunner(host_);
    particle_ = ToolSteps::createParticle("particle_fresh");
    particle_->setVisible(false);
    particle_->setScale(s);
    particle_->setRotation(-90);
    particle_->setDuration(-1);
    // Needs both the particle and the sprite, whose width placeParticle reads.
    placeParticle(sprite_->getPosition());
    host_->toolLayer()->addChild(particle_, ToolHost::z_particle);
    // The only hint and clone, so index 0 serves for both clouds, which share one position.
    addHintAndClone(smell_1_->getPosition());
    installTouch();
    runner_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(ToolSteps::kPollSeconds),
                                                              CallFunc::create([this] { checkContactFresh(); }))));
    host_->appendTool(this);
}

// Puts the particle half the scaled width to the left and 86 scaled pixels up. For a width of 200,
// a scale of 0.5 and a spray at (300, 100) it lands at (250, 143).
void FreshTool::placeParticle(const Vec2& at) {
    const float s = Lib::scale_of_sprite;
    particle_->setPosition(at.x - sprite_->getContentSize().width * s * 0.5f, at.y + kParticleRise * s);
}

// Picture and record are changed together so that string_for_fresh names the flavour on show.
void FreshTool::chooseFlavour(const std::string& name) {
    sprite_->setTexture("images/fresh/" + name + ".png");
    Lib::string_for_fresh = name;
}

// Replaces the base handling without calling it, so the checks for hit, marker and lock are all
// made here.
bool FreshTool::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = sprite_->getParent()->convertToNodeSpace(touch->getLocation());
    Sprite* marker = getMarker();
    if (!sprite_->getBoundingBox().containsPoint(location) || !marker || marker->getTag() == 0) return false;
    Lib::playSoundOne(kTouchSound);
    // The lock is tested before the tag is cleared; a refused touch gets no release here that
    // would set the tag back to 1, and the spray would stay dead.
    if (host_->refuseLockedTool(name_)) return false;
    marker->setTag(0);
    if (!picked_) {
        // The spray stays where it is while the flavour is chosen.
        if (PopupFresh* popup = host_->getPopupFresh()) popup->setVisible(true);
    } else {
        // Set only in this branch, so the poll does nothing during the touch that opens the
        // picker.
        held_ = true;
        if (Lib::enable_sound) effect_id_ = AudioManager2::getInstance()->playEffect(kSound, true, 1.0f);
        host_->showGuideForTool(name_);
        host_->hideStarTick(name_);
        sprite_->setLocalZOrder(ToolHost::z_tool + kHeldZ);
        particle_->setVisible(true);
        placeParticle(sprite_->getPosition());
    }
    host_->moveForEyes(touch);
    return true;
}

void FreshTool::onTouchMoved(Touch* touch, Event*) {
    host_->moveForEyes(touch);
    if (!picked_ || !drag_) return;
    // Moves by the finger's step and not to the finger, so the spray keeps its distance from the
    // touch point.
    sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
    placeParticle(sprite_->getPosition());
}

// Ends a touch in one of three ways: the first release only sets picked_, a release with drag_ off
// turns dragging on and leaves the spray in place, and a later one sends it home.
void FreshTool::onTouchEnded(Touch*, Event*) {
    // Comes before the branches, so a looping sound is stopped whichever way the release goes.
    AudioManager2::getInstance()->stopEffect(effect_id_);
    host_->hideGuide(name_);
    held_ = false;
    host_->setPositionForEye();
    Sprite* marker = getMarker();
    if (!picked_) {
        picked_ = true;
        if (marker) marker->setTag(1);
        sprite_->setLocalZOrder(ToolHost::z_tool);
        return;
    }
    if (!finished_) host_->hideParticleRemind(hints_);
    if (!drag_) {
        drag_ = true;
        if (marker) marker->setTag(1);
        sprite_->setLocalZOrder(ToolHost::z_tool);
        return;
    }
    particle_->setVisible(false);
    placeParticle(home_);
    ToolHost* host = host_;
    Sprite* sprite = sprite_;
    // The tag returns to 1 only when the move is over, so the spray can't be grabbed on its way
    // home.
    sprite_->runAction(Sequence::create(MoveTo::create(kReturnSeconds, home_), CallFunc::create([host, sprite, marker] {
                                            if (marker) marker->setTag(1);
                                            sprite->setLocalZOrder(ToolHost::z_tool);
                                            host->showAllStarTickDone();
                                        })));
}

// A started fade runs to its end even off the cloud: four passes take at
// least 4 s from the first contact.
void FreshTool::checkContactFresh() {
    if (!held_) return;
    ParticleRemind* hint = hints_.at(0);
    // The test uses the cloud's box and not its visibility, so contact also counts in the half of
    // the blink when the first cloud is hidden.
    if (!tipRect().intersectsRect(smell_1_->getBoundingBox())) {
        hint->setVisible(true);
        return;
    }
    hint->setVisible(false);
    if (!smell_1_->is_enable_clean) return;
    // Closed until the fade's callback; without this the poll would use up all four passes within
    // four ticks.
    smell_1_->is_enable_clean = false;
    const int before = smell_1_->count_clean++;
    Smell* smell = smell_1_;
    if (before < 3) {
        const auto opacity = static_cast<uint8_t>(kPassOpacity[before]);
        smell_1_->runAction(Sequence::create(FadeTo::create(kFadeSeconds, opacity),
                                             CallFunc::create([smell] { smell->enableCleanSmell(); })));
        // Same opacity and time as the first cloud, so the blink alternates between equally faint
        // pictures.
        smell_2_->runAction(FadeTo::create(kFadeSeconds, opacity));
        return;
    }
    ObjectClone* clone = clones_.at(0);
    // The callback hangs on the first cloud alone, so the step is finished once and not once per
    // cloud.
    smell_1_->runAction(Sequence::create(FadeOut::create(kFadeSeconds), CallFunc::create([hint, smell, clone, this] {
                                             hint->hideParticle();
                                             smell->cleanSmell();
                                             clone->showParticleClean();
                                             doneForFresh();
                                         })));
    smell_2_->runAction(FadeOut::create(kFadeSeconds));
}

void FreshTool::stopWork() {
    AudioManager2::getInstance()->stopEffect(effect_id_);
    runner_->stopAllActions();
    if (!held_) return;
    // Only a spray stopped in the hand still has its particle to hide and send home.
    particle_->setVisible(false);
    placeParticle(home_);
}

void FreshTool::doneForFresh() {
    if (finished_) return;
    doneStep(ToolSteps::cornerStarTarget(host_, this), home_);
    // The particle follows the spray put home.
    placeParticle(sprite_->getPosition());
}
