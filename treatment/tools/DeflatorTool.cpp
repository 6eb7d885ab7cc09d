/*
 * Lets a swelling in the mouth down in three steps while the player holds the tool's nozzle over
 * it. Contact is tested by a repeating poll and not by touch moves, so a nozzle held still keeps
 * working. Picking the tool up starts the sound and the air particle, each move carries the
 * particle along, and letting go stops both. The target's own flag and counter decide whether a
 * contact counts and which fade follows.
 */
#include "treatment/tools/DeflatorTool.h"

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/Deflator.h"
#include "pieces/ParticleRemind.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

const int kContactOpacity[] = {150, 100};

}  // namespace

void DeflatorTool::setUp(bool locked) {
    const float s = Lib::scale_of_sprite;
    createTool(locked);
    runner_ = ToolSteps::addRunner(host_);
    addTip("images/cham.png", -33.4f, 98.43f, 75, 25);

    target_ = Deflator::createDeflator("images/partchar/deflator_hot.png");
    target_->setScale(s);
    target_->setPosition(host_->getMouth()->getPosition() + Vec2(-2 * s, -27 * s));
    host_->toolLayer()->addChild(target_, ToolHost::z_deflator_hot);
    ParticleRemind* hint = ParticleRemind::createParticleRemind("particle_remind");
    hint->setPosition(target_->getPosition());
    hint->setVisible(false);
    // The only entry; the poll reads it as hints_.at(0).
    hints_.pushBack(hint);
    host_->toolLayer()->addChild(hint, ToolHost::z_tool);

    particle_ = ToolSteps::createParticle("particle_deflator");
    particle_->setVisible(false);
    particle_->setScale(s);
    placeParticle(sprite_->getPosition());
    host_->toolLayer()->addChild(particle_, ToolHost::z_particle);
    installTouch();
    runner_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(ToolSteps::kPollSeconds), CallFunc::create([this] { checkContactDeflator(); }))));
    host_->appendTool(this);
}

// Half the scaled width to the left and kParticleRise up. At scale 1 a tool 120 wide standing at
// (400, 300) has its particle at (340, 672).
void DeflatorTool::placeParticle(const Vec2& at) {
    const float s = Lib::scale_of_sprite;
    particle_->setPosition(at.x - sprite_->getContentSize().width * s * 0.5f, at.y + kParticleRise * s);
}

void DeflatorTool::startWork() {
    // With effects off sound_id_ keeps its earlier value, 0 at first, and endWork still hands it
    // to stopEffect.
    if (Lib::enable_sound) sound_id_ = AudioManager2::getInstance()->playEffect("sounds/tool_deflator.mp3", true, 1.0f);
    particle_->setVisible(true);
}

void DeflatorTool::afterMove() {
    const float top = kTopY * Lib::scale_of_sprite;
    // The clamp has to come before the particle is placed, or the air would rise on without the
    // tool. At scale 0.5 the tool stops at y 190.
    if (sprite_->getPositionY() >= top) sprite_->setPositionY(top);
    placeParticle(sprite_->getPosition());
}

void DeflatorTool::endWork() {
    AudioManager2::getInstance()->stopEffect(sound_id_);
    if (!drag_) return;
    particle_->setVisible(false);
    // Put at the home offset in advance: startWork only makes the particle visible, so it must
    // already be in place for the next pick-up.
    placeParticle(home_);
}

void DeflatorTool::checkContactDeflator() {
    if (!held_) return;
    ParticleRemind* hint = hints_.at(0);
    // Off the target the hint shows where to go; over it the hint hides, even while a fade keeps
    // the contact from counting.
    if (!tipRect().intersectsRect(target_->getBoundingBox())) {
        hint->setVisible(true);
        return;
    }
    hint->setVisible(false);
    if (!target_->is_enable_clean) return;
    // Closed until the fade ends, since the poll would otherwise count the same contact again on
    // its next round.
    target_->is_enable_clean = false;
    // Holds the count before this contact: 0 fades to 150, 1 fades to 100, and 2 takes the final
    // branch below.
    const int before = target_->count_clean++;
    Deflator* target = target_;
    if (before < 2) {
        target_->runAction(Sequence::create(FadeTo::create(kFadeSeconds, static_cast<uint8_t>(kContactOpacity[before])),
                                            CallFunc::create([target] { target->enableCleanDeflator(); })));
        return;
    }
    // cleanDeflator comes before the burst and the done step, so the tool finishes only after the
    // target has faded out and been marked.
    target_->runAction(Sequence::create(FadeOut::create(kFadeSeconds), CallFunc::create([hint] { hint->hideParticle(); }),
                                        CallFunc::create([target] { target->cleanDeflator(); }),
                                        CallFunc::create([target] { target->showParticleClean(); }),
                                        CallFunc::create([this] { doneForDeflator(); })));
}

void DeflatorTool::stopWork() {
    runner_->stopAllActions();
    AudioManager2::getInstance()->stopEffect(sound_id_);
    // Poll and sound stop in any case; the particle needs hiding only if the tool is in the hand.
    if (!held_) return;
    particle_->setVisible(false);
    placeParticle(home_);
}

// The star tick measures from the table's top, not from the tool's home.
void DeflatorTool::doneForDeflator() {
    const float s = Lib::scale_of_sprite;
    const float table = host_->getTableHeight();
    // With a table height of 330 and scale 1 the two points lie at y 64 and 215. Only the x of the
    // second comes from home_.
    doneStep(Vec2(ToolSteps::starTickX(host_, this), table - 266 * s), Vec2(home_.x, table - 115 * s));
}
