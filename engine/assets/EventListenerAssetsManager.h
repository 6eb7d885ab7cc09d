#pragma once

#include <functional>

#include "core/events/EventListener.h"

namespace engine {

class AssetsManager;
class EventAssetsManager;

// Receives the events of one AssetsManager. Register it with the event
// dispatcher (the game uses fixed priority 1). It does not keep the manager
// alive: a released manager simply sends nothing more.
class EventListenerAssetsManager : public EventListener {
public:
    using Callback = std::function<void(EventAssetsManager*)>;

    static EventListenerAssetsManager* create(AssetsManager* manager, Callback callback);

    bool checkAvailable() const override { return manager_ && callback_; }
    EventListenerAssetsManager* clone() const override;
    AssetsManager* getAssetsManager() const { return manager_; }

private:
    EventListenerAssetsManager(AssetsManager* manager, Callback callback);

    AssetsManager* manager_;
    Callback callback_;
    bool reportedForeignEvent_ = false;
};

}  // namespace engine
