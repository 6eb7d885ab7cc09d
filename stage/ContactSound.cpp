/*
 * Plays the effect on first contact, then has a repeating timer on the runner zero the stored id,
 * so the next touch after each period plays it again. Call setUp first; touch and stop both use
 * the runner unchecked.
 */
#include "stage/ContactSound.h"

#include "core/actions/Actions.h"
#include "core/scene/Node.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

void ContactSound::setUp(Node* runner, const char* sound, float period) {
    runner_ = runner;
    sound_ = sound;
    period_ = period;
}

void ContactSound::touch() {
    AudioManager2* audio = AudioManager2::getInstance();
    if (!on_) {
        on_ = true;
        effect_id_ = audio->playEffect(sound_, false, 1.0f);
        runner_->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(period_), CallFunc::create([this] { rearm(); }))));
        return;
    }
    if (effect_id_ == 0) effect_id_ = audio->playEffect(sound_, false, 1.0f);
}

void ContactSound::follow(bool contact) {
    if (!Lib::enable_sound) return;
    if (contact)
        touch();
    else
        stop();
}

void ContactSound::stop() {
    // This ends all actions on the runner, so it should carry nothing but this timer.
    runner_->stopAllActions();
    AudioManager2::getInstance()->stopEffect(effect_id_);
    on_ = false;
}
