#pragma once

#include <functional>
#include <vector>

#include "core/events/EventListener.h"

namespace engine {

class Touch;

// All touches of an input step at once, after the one-by-one listeners: a
// touch claimed by a swallowing one-by-one listener is left out.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_all_at_once";
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID) {}
};

}  // namespace engine
