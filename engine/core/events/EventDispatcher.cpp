/*
 * Keeps a flat list of registered listeners and hands each event, synchronously, to those whose id
 * matches it. Registration stamps a listener with a fresh number; a dispatch takes a sorted
 * snapshot of references and numbers, then checks each entry again just before its callback, so
 * handlers may add, remove or pause listeners meanwhile. Touch events take their own path: the
 * one-by-one listeners come first and can claim and swallow touches, then the all-at-once
 * listeners get what remains. Draw order is worked out from the scene roots for each snapshot that
 * contains node listeners.
 */
#include "core/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "base/Log.h"
#include "base/Trace.h"
#include "core/events/EventCustom.h"
#include "core/events/EventListenerCustom.h"
#include "core/events/EventListenerTouchAllAtOnce.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/EventTouch.h"
#include "core/scene/Node.h"

namespace engine {

namespace {

// Draw position of every node under the roots: later means further front.
class DrawOrder {
public:
    explicit DrawOrder(const std::vector<Node*>& roots) {
        for (Node* root : roots) visit(root);
    }
    // Counting starts at 1, so 0 marks a node not reached from the roots; at equal global z it
    // sorts behind every node that was.
    size_t of(const Node* node) const {
        auto it = order_.find(node);
        return it == order_.end() ? 0 : it->second;
    }

private:
    // Numbers children with negative local z before their parent and the rest after it. The first
    // loop ends at the first non-negative child, so it relies on the children being sorted by
    // local z. A parent with leaf children at -1, 0 and 2 gives 1 to the first child, 2 to the
    // parent, then 3 and 4.
    void visit(const Node* node) {
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) visit(children.at(i));
        order_[node] = ++counter_;
        for (; i < children.size(); ++i) visit(children.at(i));
    }
    std::unordered_map<const Node*, size_t> order_;
    size_t counter_ = 0;
};

void eraseTouch(std::vector<Touch*>& touches, const Touch* touch) {
    touches.erase(std::remove(touches.begin(), touches.end(), touch), touches.end());
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: scene-graph listener without a node ignored");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for the scene graph; listener ignored");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 places the listener behind all scene-graph ones. An empty callback is refused in
    // addListener(), yet the listener is still returned; isRegistered() tells the outcome.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) return;
    // A listener has room for one node, one priority and one registration number, so a second
    // registration would overwrite the first.
    if (listener->registered_) {
        log("EventDispatcher: listener is already registered; clone it to add it again");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener has no callback; ignored");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // Listeners of a node that is not running start paused, and isCallable() skips them until
    // resumeEventListenersForTarget() clears the flag. Without a node they start active.
    listener->paused_ = node && !node->isRunning();
    listener->registration_ = nextRegistration_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(size_t index) {
    // Holds a reference across the erase, because the list's may be the last one and the listener
    // is still written to below.
    RefPtr<EventListener> listener = listeners_[index];
    listeners_.erase(listeners_.begin() + static_cast<long>(index));
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Dropping the claims means that a listener added again later gets no moves or ends for
    // touches it claimed before.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener.get())->claimedTouches_.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Compares addresses only, so null or an unregistered listener has no effect.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].get() == listener) {
            unregister(i);
            return;
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Runs from the back because unregister() shifts the entries after i, and those have been
    // checked already.
    for (size_t i = listeners_.size(); i-- > 0;) {
        // The type is tested too, so a built-in listener stays even if the name equals its id.
        if (listeners_[i]->getType() == EventListener::Type::CUSTOM && listeners_[i]->getListenerID() == eventName)
            unregister(i);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (size_t i = listeners_.size(); i-- > 0;) {
        if (listeners_[i]->getType() == type) unregister(i);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // A null node ends in forEachTarget(), so fixed-priority listeners, whose node_ is null, are
    // never matched here.
    forEachTarget(node, recursive, [this](Node* target) {
        for (size_t i = listeners_.size(); i-- > 0;) {
            if (listeners_[i]->node_ == target) unregister(i);
        }
    });
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) unregister(listeners_.size() - 1);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachTarget(node, recursive, [this](Node* target) {
        for (auto& listener : listeners_)
            if (listener->node_ == target) listener->paused_ = true;
    });
}

// Clears only the pause flag; a listener switched off with setEnabled(false) stays off.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachTarget(node, recursive, [this](Node* target) {
        for (auto& listener : listeners_)
            if (listener->node_ == target) listener->paused_ = false;
    });
}

void EventDispatcher::forEachTarget(Node* node, bool recursive, const std::function<void(Node*)>& fn) {
    if (!node) return;
    fn(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) forEachTarget(child, true, fn);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    // Scene-graph listeners keep their place, and 0 is refused as it is at registration. Nothing
    // is re-sorted here: the new value counts from the next snapshot.
    if (!listener || !listener->registered_ || listener->node_ || fixedPriority == 0) return;
    listener->fixedPriority_ = fixedPriority;
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& id) const {
    // Only the id is compared, so paused and disabled listeners count as well.
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const RefPtr<EventListener>& l) { return l->getListenerID() == id; });
}

std::vector<EventDispatcher::Pending> EventDispatcher::sortedListeners(const EventListener::ListenerID& id) const {
    std::vector<Pending> before, graph, after;
    for (const auto& listener : listeners_) {
        if (listener->getListenerID() != id) continue;
        Pending entry{listener, listener->registration_};
        if (listener->node_) graph.push_back(entry);
        else if (listener->fixedPriority_ < 0) before.push_back(entry);
        else after.push_back(entry);
    }
    auto byPriority = [](const Pending& a, const Pending& b) {
        return a.listener->fixedPriority_ < b.listener->fixedPriority_;
    };
    // The list is in registration order and a stable sort keeps that order among equals. Fixed
    // listeners A, B, C and D, added with priorities 5, -1, 5 and -3, are asked as D, B, then any
    // scene-graph listeners, then A, C.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // This walks the whole scene graph, hence only when a node listener matched. Without a
        // provider every position is 0, which leaves global z and then registration order to
        // decide.
        DrawOrder order(roots_ ? roots_() : std::vector<Node*>{});
        std::stable_sort(graph.begin(), graph.end(), [&order](const Pending& a, const Pending& b) {
            const Node* na = a.listener->node_;
            const Node* nb = b.listener->node_;
            if (na->getGlobalZOrder() != nb->getGlobalZOrder()) return na->getGlobalZOrder() > nb->getGlobalZOrder();
            return order.of(na) > order.of(nb);
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// Asked right before each callback, since an earlier handler may have changed the listener. An
// entry taken under number 7 is skipped once its listener has been removed and added again as
// number 12, although it is registered.
bool EventDispatcher::isCallable(const Pending& entry) const {
    const EventListener* listener = entry.listener.get();
    return listener->registered_ && listener->registration_ == entry.registration && listener->enabled_ &&
           !listener->paused_;
}

template <typename Fn>
void EventDispatcher::invoke(const Pending& entry, Event* event, Fn&& fn) {
    // Read before the callback runs, because a handler that removes its own listener makes
    // unregister() clear node_. It is null for fixed priorities, and so is the event's current
    // target then.
    Node* node = entry.listener->node_;
    if (node) node->retain();
    event->currentTarget_ = node;
    fn();
    event->currentTarget_ = nullptr;
    // Released at the pool drain, after every callback of the frame.
    if (node) node->autorelease();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }
    EventListener::ListenerID id;
    switch (event->getType()) {
        case Event::Type::KEYBOARD: id = "__keyboard"; break;
        case Event::Type::ACCELERATION: id = "__acceleration"; break;
        case Event::Type::CUSTOM: id = static_cast<EventCustom*>(event)->getEventName(); break;
        case Event::Type::TOUCH: break;
    }
    // The snapshot lives for the whole loop, and its references keep the listeners alive even when
    // a handler removes them.
    for (const Pending& entry : sortedListeners(id)) {
        if (!isCallable(entry)) continue;
        // Custom listeners share the id space with the built-in ids only by
        // name; make sure the kinds match.
        if ((event->getType() == Event::Type::CUSTOM) != (entry.listener->getType() == EventListener::Type::CUSTOM))
            continue;
        invoke(entry, event, [&] { entry.listener->onEvent_(event); });
        // Tested after the callback, so the listener that stops the event is the last one to see
        // it.
        if (event->isStopped()) break;
    }
}

// Names starting with "__" belong to the engine's own events (keyboard,
// acceleration, the asset update), which carry more than a name; a plain
// event under such a name would reach listeners that expect those.
bool EventDispatcher::refusesInternalName(const std::string& eventName) {
    // compare() clips to the length of the name, so an empty or one-character name counts as
    // different and passes.
    if (eventName.compare(0, 2, "__") != 0) return false;
    if (reportedInternalNames_.insert(eventName).second)
        log("EventDispatcher: ignored the custom event %s: the name is internal", eventName.c_str());
    return true;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // Recorded before the name check, so refused events show up in the trace too.
    Trace::record("event", {{"name", eventName}, {"payload", TraceValue()}, {"source", "game"}});
    if (refusesInternalName(eventName)) return;
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEventWithText(const std::string& eventName, const std::string* text,
                                                  const char* source) {
    Trace::record("event", {{"name", eventName}, {"payload", text ? TraceValue(*text) : TraceValue()}, {"source", source}});
    if (refusesInternalName(eventName)) return;
    // A copy, so a listener that changes what the caller passed cannot move it.
    std::string copy = text ? *text : std::string();
    // The buffer is writable and null-terminated even for an empty text, so listeners can tell an
    // empty text from a null one. It dies with this call.
    EventCustom event(eventName, text ? &copy[0] : nullptr);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // Swallowed touches are taken out of this list during the first pass; the all-at-once
    // listeners receive the rest.
    std::vector<Touch*> remaining = event->getTouches();

    // One snapshot serves every touch of the event, so a listener added while the first touch is
    // handled is not asked about the second.
    std::vector<Pending> oneByOne = sortedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    for (Touch* touch : event->getTouches()) {
        for (const Pending& entry : oneByOne) {
            if (!isCallable(entry)) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
            auto& claimed = listener->claimedTouches_;
            bool isClaimed = false;
            if (code == Code::BEGAN) {
                if (!listener->onTouchBegan) continue;
                invoke(entry, event, [&] { isClaimed = listener->onTouchBegan(touch, event); });
                // The callback may have removed the listener, and unregister() has then cleared
                // its claims already; adding one now would outlast the removal.
                if (isClaimed && listener->registered_) claimed.emplace_back(touch);
            } else {
                auto it = std::find_if(claimed.begin(), claimed.end(),
                                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
                // Only a listener that claimed this touch when it began hears of its later phases.
                if (it == claimed.end()) continue;
                isClaimed = true;
                // The claim may hold the last reference to the touch, so another one is kept
                // through the callback.
                RefPtr<Touch> keep = touch;
                // The claim is given up before the callback, and the iterator is not used after
                // this point, because a handler that removes its listener clears the list.
                if (code != Code::MOVED) claimed.erase(it);
                const auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                                       : code == Code::ENDED ? listener->onTouchEnded
                                                             : listener->onTouchCancelled;
                if (callback) invoke(entry, event, [&] { callback(touch, event); });
            }
            // Stopping ends the whole event: the touches still to come and the all-at-once
            // listeners are not served.
            if (event->isStopped()) return;
            // If touches A and B begin and a swallowing listener claims A only, the listeners
            // behind it are asked about B alone and remaining ends as just B. Later phases of A
            // are held back in the same way.
            if (isClaimed && listener->isSwallowTouches()) {
                eraseTouch(remaining, touch);
                break;
            }
        }
    }
    if (remaining.empty()) return;

    // A separate event for the rest, so that getTouches() agrees with the list passed to the
    // callback.
    EventTouch rest(code, remaining);
    // Taken after the one-by-one pass, so it reflects what those handlers added or removed.
    for (const Pending& entry : sortedListeners(EventListenerTouchAllAtOnce::LISTENER_ID)) {
        if (!isCallable(entry)) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry.listener.get());
        const auto& callback = code == Code::BEGAN   ? listener->onTouchesBegan
                               : code == Code::MOVED ? listener->onTouchesMoved
                               : code == Code::ENDED ? listener->onTouchesEnded
                                                     : listener->onTouchesCancelled;
        if (!callback) continue;
        invoke(entry, &rest, [&] { callback(remaining, &rest); });
        if (rest.isStopped()) break;
    }
}

}  // namespace engine
