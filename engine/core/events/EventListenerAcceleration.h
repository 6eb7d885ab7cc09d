/*
 * Declares a listener for accelerometer samples whose callback is given once, at creation; with an
 * empty one it cannot be registered.
 */
#pragma once

#include <functional>

#include "core/events/Acceleration.h"
#include "core/events/EventListener.h"

namespace engine {

class EventListenerAcceleration : public EventListener {
public:
    // Must equal the id that dispatchEvent() picks for acceleration events.
    static constexpr const char* LISTENER_ID = "__acceleration";
    using Callback = std::function<void(Acceleration*, Event*)>;

    static EventListenerAcceleration* create(Callback callback);

    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerAcceleration* clone() const override;

private:
    explicit EventListenerAcceleration(Callback callback);

    Callback callback_;
};

}  // namespace engine
