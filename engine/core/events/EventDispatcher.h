#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "core/events/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers events to registered listeners, synchronously.
//
// Order of the listeners asked for one event:
//   1. fixed priorities below 0, lowest first;
//   2. scene-graph listeners, front-most node first: higher global z first,
//      then the draw order of the scene graph (later siblings above earlier,
//      children with z >= 0 above their parent, children with z < 0 below
//      it); listeners of one node in the order they were added;
//   3. fixed priorities above 0, lowest first.
// Equal fixed priorities keep the order of registration.
//
// Listeners of a node that is not running are paused (not asked) until it
// enters the stage. Visibility is not checked: handlers test it themselves.
//
// Dispatch works on a snapshot of the listeners: one added during a dispatch
// is asked from the next event on, one removed is not asked again, and every
// listener and its node stay alive until the frame's pool drain, so a handler
// may remove its own node or listener and dispatch further events.
class EventDispatcher {
public:
    using RootsProvider = std::function<std::vector<Node*>()>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's own and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    // Custom events are recorded as `event` trace lines with the source that
    // dispatched them ("game" unless the caller says otherwise). Only a text
    // payload is recorded; other user data shows as a null payload. Names
    // starting with "__" are the engine's own: such a plain event is ignored
    // (logged once per name).
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // The listeners read the text as a C string in the user data, during the
    // dispatch only; a null text dispatches a null user data.
    void dispatchCustomEventWithText(const std::string& eventName, const std::string* text,
                                     const char* source = "game");

    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasEventListener(const EventListener::ListenerID& id) const;
    size_t getListenerCount() const { return listeners_.size(); }

    // The roots of what is on stage, back-most first (the director gives its
    // running scene, or both scenes of a transition).
    void setSceneGraphRoots(RootsProvider provider) { roots_ = std::move(provider); }

private:
    struct Pending {
        RefPtr<EventListener> listener;
        unsigned long long registration;
    };

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(size_t index);
    std::vector<Pending> sortedListeners(const EventListener::ListenerID& id) const;
    bool isCallable(const Pending& entry) const;
    // Calls fn with the listener's node kept alive until the pool drains.
    template <typename Fn>
    void invoke(const Pending& entry, Event* event, Fn&& fn);
    void dispatchTouchEvent(EventTouch* event);
    void forEachTarget(Node* node, bool recursive, const std::function<void(Node*)>& fn);
    bool refusesInternalName(const std::string& eventName);

    std::vector<RefPtr<EventListener>> listeners_;  // in order of registration
    RootsProvider roots_;
    unsigned long long nextRegistration_ = 1;
    bool enabled_ = true;
    std::set<std::string> reportedInternalNames_;
};

}  // namespace engine
