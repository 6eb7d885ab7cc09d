/*
 * Carries one accelerometer sample by value, so a listener reads the event's own copy and not the
 * caller's object.
 */
#pragma once

#include "core/events/Acceleration.h"
#include "core/events/Event.h"

namespace engine {

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& sample) : Event(Type::ACCELERATION), sample_(sample) {}

    const Acceleration& getAcceleration() const { return sample_; }

private:
    Acceleration sample_;
};

}  // namespace engine
