#pragma once

#include "core/actions/ActionInterval.h"

namespace engine {

// Blinks the target a number of times: each blink is hidden for the first
// half of its slice and visible for the second. At the end the target gets
// back the visibility it had at the start; stopped early, it stays as it is.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    unsigned blinks_ = 1;
    bool originallyVisible_ = true;
};

}  // namespace engine
