/*
 * Buffers touch, key and acceleration input and turns it into events when deliver() runs. Items
 * are replayed in order of arrival; neighbouring touches of the same kind are gathered into one
 * batch and sent as one event, and a key or acceleration item closes the batch first. active_ maps
 * a finger's id to its Touch from down until up or cancel, so the events of one finger share one
 * object.
 */
#include "core/events/InputQueue.h"

#include <algorithm>

#include "core/events/EventAcceleration.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventKeyboard.h"
#include "core/events/EventTouch.h"
#include "platform/Device.h"

namespace engine {

struct InputQueue::TouchBatch {
    bool open = false;
    Kind kind = Kind::Down;
    std::vector<RefPtr<Touch>> touches;

    bool has(int id) const {
        return std::any_of(touches.begin(), touches.end(), [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    }
};

void InputQueue::push(Kind kind, int id, const Vec2& location, KeyCode key, const Acceleration& sample) {
    Item item;
    item.kind = kind;
    item.id = id;
    item.location = location;
    item.key = key;
    item.sample = sample;
    items_.push_back(item);
}

void InputQueue::touchDown(int id, const Vec2& location) { push(Kind::Down, id, location); }

void InputQueue::touchMove(int id, const Vec2& location) { push(Kind::Move, id, location); }

void InputQueue::touchUp(int id, const Vec2& location) { push(Kind::Up, id, location); }

void InputQueue::touchCancel(int id) { push(Kind::Cancel, id, Vec2::ZERO); }

void InputQueue::keyPressed(KeyCode key) { push(Kind::KeyPress, 0, Vec2::ZERO, key); }

void InputQueue::keyReleased(KeyCode key) { push(Kind::KeyRelease, 0, Vec2::ZERO, key); }

void InputQueue::acceleration(double x, double y, double z) {
    Acceleration sample;
    sample.x = x;
    sample.y = y;
    sample.z = z;
    push(Kind::Accel, 0, Vec2::ZERO, KeyCode::KEY_NONE, sample);
}

void InputQueue::clear() {
    items_.clear();
    // Forgotten fingers get no cancel event, and their later moves and ups are dropped until a new
    // down.
    active_.clear();
}

void InputQueue::deliver(EventDispatcher& dispatcher, double now) {
    std::vector<Item> items;
    items.swap(items_);  // input queued by handlers waits for the next frame
    TouchBatch batch;
    for (const Item& item : items) {
        switch (item.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Cancel:
                deliverTouch(item, batch, dispatcher);
                break;
            case Kind::KeyPress:
            case Kind::KeyRelease: {
                // Touches queued before the key go out first, which keeps the order of arrival.
                flush(batch, dispatcher);
                EventKeyboard event(item.key, item.kind == Kind::KeyPress);
                dispatcher.dispatchEvent(&event);
                break;
            }
            case Kind::Accel: {
                flush(batch, dispatcher);
                // A switched-off sensor reports nothing.
                if (!Device::isAccelerometerEnabled()) break;
                Acceleration sample = item.sample;
                // The time is that of delivery, so all samples of one call share it.
                sample.timestamp = now;
                EventAcceleration event(sample);
                dispatcher.dispatchEvent(&event);
                break;
            }
        }
    }
    flush(batch, dispatcher);
}

void InputQueue::deliverTouch(const Item& item, TouchBatch& batch, EventDispatcher& dispatcher) {
    // Moves of fingers 1, 2, 1 become two events, one with 1 and 2 and one with 1. The flush has
    // to precede moveTo() below, or the first event would show the later position.
    if (batch.open && (batch.kind != item.kind || batch.has(item.id))) flush(batch, dispatcher);
    // Looked up after the flush, which may have erased this id.
    auto it = active_.find(item.id);
    if (item.kind == Kind::Down) {
        if (it != active_.end()) {
            // A finger reported down twice: the first one is lost.
            flush(batch, dispatcher);
            TouchBatch lost;
            lost.open = true;
            lost.kind = Kind::Cancel;
            lost.touches.push_back(it->second);
            flush(lost, dispatcher);
        }
        RefPtr<Touch> touch = Touch::create(item.id, item.location);
        active_[item.id] = touch;
        batch.touches.push_back(touch);
    } else {
        // A move, up or cancel of a finger that is not down is dropped.
        if (it == active_.end()) return;
        // A cancel is queued without a real location, so the touch keeps its last one.
        if (item.kind != Kind::Cancel) it->second->moveTo(item.location);
        batch.touches.push_back(it->second);
    }
    batch.open = true;
    batch.kind = item.kind;
}

void InputQueue::flush(TouchBatch& batch, EventDispatcher& dispatcher) {
    if (!batch.open || batch.touches.empty()) {
        batch = TouchBatch();
        return;
    }
    // Emptied before the dispatch, while current holds the references that keep the touches alive
    // once active_ lets go of them.
    TouchBatch current = std::move(batch);
    batch = TouchBatch();
    if (current.kind == Kind::Up || current.kind == Kind::Cancel) {
        for (const auto& touch : current.touches) {
            auto it = active_.find(touch->getID());
            // The object is compared as well as the id, so an entry that belongs to another touch
            // stays.
            if (it != active_.end() && it->second == touch) active_.erase(it);
        }
    }
    using Code = EventTouch::EventCode;
    const Code code = current.kind == Kind::Down   ? Code::BEGAN
                      : current.kind == Kind::Move ? Code::MOVED
                      : current.kind == Kind::Up   ? Code::ENDED
                                                   : Code::CANCELLED;
    std::vector<Touch*> touches;
    for (const auto& touch : current.touches) touches.push_back(touch.get());
    EventTouch event(code, touches);
    dispatcher.dispatchEvent(&event);
}

}  // namespace engine
