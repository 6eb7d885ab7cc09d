#include "services/AdsEvents.h"

#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"

using namespace engine;

void AdsEvents::dispatch(const std::string& name) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, nullptr);
}

void AdsEvents::dispatch(const std::string& name, const std::string& payload) {
    std::string text = payload;  // listeners get a pointer they may read during the dispatch
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &text);
}
