/*
 * Routes a key event to the press or the release callback, whichever fits, looking them up at
 * delivery time.
 */
#include "core/events/EventListenerKeyboard.h"

#include <new>

#include "base/Create.h"
#include "core/events/EventKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return finishCreate(new (std::nothrow) EventListenerKeyboard());
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {
    onEvent_ = [this](Event* event) {
        auto* key = dynamic_cast<EventKeyboard*>(event);
        if (!key) return;
        const auto& callback = key->isPressed() ? onKeyPressed : onKeyReleased;
        // Registration needs just one of the two callbacks, so the other may be empty.
        if (callback) callback(key->getKeyCode(), event);
    };
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    if (!copy) return nullptr;
    // Only the callbacks are carried over; the copy starts enabled and unregistered.
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace engine
