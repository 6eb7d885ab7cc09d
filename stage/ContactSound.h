#pragma once

namespace engine {
class Node;
}

// The sound of a tool rubbing on its target: a one-shot effect started on
// contact and re-triggered at most once per period while the contact lasts
// (a timer on a hidden runner clears the stored effect id each period), and
// stopped when the contact ends; nothing happens while effects are off.
class ContactSound {
public:
    // `runner` carries the period's timer.
    void setUp(engine::Node* runner, const char* sound, float period);
    // In contact: the first call plays and starts the timer, later calls play
    // again once the timer has cleared the effect.
    void touch();
    // Out of contact: the timer and the effect stop.
    void stop();
    // touch() or stop() as `contact` says, while Lib::enable_sound is set.
    void follow(bool contact);
    // The timer's step.
    void rearm() { effect_id_ = 0; }

    bool isOn() const { return on_; }
    int getEffectId() const { return effect_id_; }

private:
    const char* sound_ = nullptr;
    float period_ = 0;
    engine::Node* runner_ = nullptr;
    int effect_id_ = 0;
    bool on_ = false;
};
