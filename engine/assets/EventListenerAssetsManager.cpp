/*
 * Listens under one manager's event name and hands the callback only those events that prove to be
 * update events, through a handler the constructor installs.
 */
#include "assets/EventListenerAssetsManager.h"

#include "assets/AssetsManager.h"
#include "assets/EventAssetsManager.h"
#include "base/Log.h"

namespace engine {

EventListenerAssetsManager* EventListenerAssetsManager::create(AssetsManager* manager, Callback callback) {
    auto* listener = new EventListenerAssetsManager(manager, std::move(callback));
    listener->autorelease();
    return listener;
}

// A null manager gives an empty listener name here instead of a crash; checkAvailable() then
// reports the listener as unusable.
EventListenerAssetsManager::EventListenerAssetsManager(AssetsManager* manager, Callback callback)
    : EventListener(Type::CUSTOM, manager ? manager->getEventName() : std::string()),
      manager_(manager),
      callback_(std::move(callback)) {
    onEvent_ = [this](Event* event) {
        // Anything can be dispatched under the manager's name; only its own
        // events carry the fields the callback reads.
        auto* update = dynamic_cast<EventAssetsManager*>(event);
        if (!update) {
            // The flag limits this to one log line per listener, however many foreign events
            // arrive.
            if (!reportedForeignEvent_) log("AssetsManager: ignored an event under %s that is not an update event",
                                            getListenerID().c_str());
            reportedForeignEvent_ = true;
            return;
        }
        if (callback_) callback_(update);
    };
}

EventListenerAssetsManager* EventListenerAssetsManager::clone() const { return create(manager_, callback_); }

}  // namespace engine

