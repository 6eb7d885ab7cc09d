/*
 * Wraps a typed acceleration callback in the generic handler that the dispatcher calls; clone()
 * builds a new listener around the same callback.
 */
#include "core/events/EventListenerAcceleration.h"

#include <new>

#include "base/Create.h"
#include "core/events/EventAcceleration.h"

namespace engine {

EventListenerAcceleration* EventListenerAcceleration::create(Callback callback) {
    return finishCreate(new (std::nothrow) EventListenerAcceleration(std::move(callback)));
}

EventListenerAcceleration::EventListenerAcceleration(Callback callback)
    : EventListener(Type::ACCELERATION, LISTENER_ID), callback_(std::move(callback)) {
    onEvent_ = [this](Event* event) {
        auto* sample = dynamic_cast<EventAcceleration*>(event);
        if (!sample) return;
        // The callback gets a pointer to a copy, so a handler that changes the sample does not
        // affect the listeners after it.
        Acceleration copy = sample->getAcceleration();
        if (callback_) callback_(&copy, event);
    };
}

EventListenerAcceleration* EventListenerAcceleration::clone() const { return create(callback_); }

}  // namespace engine
