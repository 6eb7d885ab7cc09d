#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"

namespace engine {

class Event;
class Node;

// Base of all listeners. A listener is registered once with the dispatcher,
// either with the scene-graph priority of a node or with a fixed priority;
// the dispatcher retains it while registered. clone() gives an unregistered
// copy with the same callbacks, for registering on another node.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, ACCELERATION, CUSTOM };
    // Listeners with the same id receive the same events (custom listeners use
    // the event name).
    using ListenerID = std::string;

    // Whether enough callbacks are set for the listener to be registered.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Type getType() const { return type_; }
    const ListenerID& getListenerID() const { return id_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }
    Node* getAssociatedNode() const { return node_; }
    // 0 for scene-graph priority.
    int getFixedPriority() const { return fixedPriority_; }

protected:
    EventListener(Type type, ListenerID id) : type_(type), id_(std::move(id)) {}

    // Receives keyboard, acceleration and custom events.
    std::function<void(Event*)> onEvent_;

private:
    friend class EventDispatcher;

    Type type_;
    ListenerID id_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Changes at every registration, so a dispatch in progress can tell a
    // listener that was removed and added again.
    unsigned long long registration_ = 0;
};

}  // namespace engine
