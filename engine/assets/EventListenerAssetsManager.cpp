#include "assets/EventListenerAssetsManager.h"

#include "assets/AssetsManager.h"
#include "assets/EventAssetsManager.h"

namespace engine {

EventListenerAssetsManager* EventListenerAssetsManager::create(AssetsManager* manager, Callback callback) {
    auto* listener = new EventListenerAssetsManager(manager, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListenerAssetsManager::EventListenerAssetsManager(AssetsManager* manager, Callback callback)
    : EventListener(Type::CUSTOM, manager ? manager->getEventName() : std::string()),
      manager_(manager),
      callback_(std::move(callback)) {
    onEvent_ = [this](Event* event) {
        if (callback_) callback_(static_cast<EventAssetsManager*>(event));
    };
}

EventListenerAssetsManager* EventListenerAssetsManager::clone() const { return create(manager_, callback_); }

}  // namespace engine

