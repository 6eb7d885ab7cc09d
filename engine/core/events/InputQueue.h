#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "core/events/Acceleration.h"
#include "core/events/KeyCode.h"
#include "core/events/Touch.h"

namespace engine {

class EventDispatcher;

// Input from the host, queued between frames and delivered in arrival order
// at the input step of the frame. Consecutive touch reports of one phase for
// different fingers become one touch event (all-at-once listeners see them
// together); reports for unknown fingers are dropped.
class InputQueue {
public:
    void touchDown(int id, const Vec2& location);
    void touchMove(int id, const Vec2& location);
    void touchUp(int id, const Vec2& location);
    void touchCancel(int id);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // In g.
    void acceleration(double x, double y, double z);

    // Dispatches everything queued; now is the virtual time for samples.
    void deliver(EventDispatcher& dispatcher, double now);
    void clear();
    bool empty() const { return items_.empty(); }
    // Fingers currently down.
    size_t activeTouchCount() const { return active_.size(); }

private:
    enum class Kind { Down, Move, Up, Cancel, KeyPress, KeyRelease, Accel };
    struct Item {
        Kind kind = Kind::Down;
        int id = 0;
        Vec2 location;
        KeyCode key = KeyCode::KEY_NONE;
        Acceleration sample;
    };
    struct TouchBatch;

    void push(Kind kind, int id, const Vec2& location, KeyCode key = KeyCode::KEY_NONE,
              const Acceleration& sample = {});

    void deliverTouch(const Item& item, TouchBatch& batch, EventDispatcher& dispatcher);
    void flush(TouchBatch& batch, EventDispatcher& dispatcher);

    std::vector<Item> items_;
    std::map<int, RefPtr<Touch>> active_;
};

}  // namespace engine
