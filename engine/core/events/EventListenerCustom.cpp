/*
 * Ties a callback to one event name by using the name as the listener id.
 */
#include "core/events/EventListenerCustom.h"

#include <new>

#include "base/Create.h"
#include "core/events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return finishCreate(new (std::nothrow) EventListenerCustom(eventName, std::move(callback)));
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, Callback callback)
    : EventListener(Type::CUSTOM, eventName), callback_(std::move(callback)) {
    // The handler captures this, so clone() goes through create() to give the copy its own; a
    // copied onEvent_ would still call into the first listener.
    onEvent_ = [this](Event* event) {
        auto* custom = dynamic_cast<EventCustom*>(event);
        if (custom && callback_) callback_(custom);
    };
}

EventListenerCustom* EventListenerCustom::clone() const { return create(getListenerID(), callback_); }

}  // namespace engine
