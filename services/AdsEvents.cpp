/*
 * Forwards a named event to the director's dispatcher; the payload overload passes its text by
 * address, borrowing the caller's string for the call.
 */
#include "services/AdsEvents.h"

#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"

using namespace engine;

void AdsEvents::dispatch(const std::string& name) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, nullptr);
}

void AdsEvents::dispatch(const std::string& name, const std::string& payload) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEventWithText(name, &payload);
}
