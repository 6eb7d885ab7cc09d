/*
 * Declares a listener for named events that is built through create(), as its constructor is
 * private.
 */
#pragma once

#include <functional>
#include <string>

#include "core/events/EventListener.h"

namespace engine {

class EventCustom;

// Listens for custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    // An empty callback makes the dispatcher refuse the listener when it is added.
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override;

private:
    EventListenerCustom(const std::string& eventName, Callback callback);

    Callback callback_;
};

}  // namespace engine
