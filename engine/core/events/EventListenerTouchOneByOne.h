#pragma once

#include <functional>
#include <vector>

#include "base/RefPtr.h"
#include "core/events/EventListener.h"
#include "core/events/Touch.h"

namespace engine {

// Touches one at a time. onTouchBegan claims a touch by returning true; the
// claimer alone then gets its moves, its end or its cancel. A swallowing
// listener's claim stops the touch from reaching the listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

}  // namespace engine
