#include "core/events/EventListenerCustom.h"

#include <new>

#include "core/events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, std::move(callback));
    if (listener) listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, Callback callback)
    : EventListener(Type::CUSTOM, eventName), callback_(std::move(callback)) {
    onEvent_ = [this](Event* event) {
        if (callback_) callback_(static_cast<EventCustom*>(event));
    };
}

EventListenerCustom* EventListenerCustom::clone() const { return create(getListenerID(), callback_); }

}  // namespace engine
