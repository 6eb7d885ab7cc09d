/*
 * Blends a node's colour from whatever it is when the action starts to a fixed end colour, one
 * channel at a time. startWithTarget must run before update, because it records the colour that
 * the blend begins from.
 */
#include "core/actions/TintTo.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

namespace {
uint8_t mixChannel(uint8_t from, uint8_t to, float t) {
    // Going from 255 to 55 at t = 0.5 gives 255 - 100 = 155. An easing that overshoots can pass t
    // above 1, so the result is clamped before it is narrowed to a byte.
    const float value = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    return finishCreate(new (std::nothrow) TintTo(), [&](TintTo* action) {
        if (!action->initWithDuration(duration)) return false;
        action->to_ = color;
        return true;
    });
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(mixChannel(from_.r, to_.r, t), mixChannel(from_.g, to_.g, t),
                              mixChannel(from_.b, to_.b, t)));
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

TintTo* TintTo::reverse() const {
    log("TintTo: an absolute tint has no reverse; using a copy");
    return clone();
}

}  // namespace engine
