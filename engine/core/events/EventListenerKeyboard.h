/*
 * Declares a key listener with two public callbacks, at least one of which must be assigned before
 * registration.
 */
#pragma once

#include <functional>

#include "core/events/EventListener.h"
#include "core/events/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    // Must stay equal to the id that dispatchEvent() uses for keyboard events.
    static constexpr const char* LISTENER_ID = "__keyboard";
    using KeyCode = engine::KeyCode;

    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

private:
    EventListenerKeyboard();
};

}  // namespace engine
