/*
 * Reports one key going down or up; the pressed flag decides which of the keyboard listener's two
 * callbacks runs.
 */
#pragma once

#include "core/events/Event.h"
#include "core/events/KeyCode.h"

namespace engine {

class EventKeyboard : public Event {
public:
    using KeyCode = engine::KeyCode;

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}

    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
