#pragma once

#include <cstdint>

#include "core/actions/ActionInterval.h"

namespace engine {

// Changes the target's own opacity from its value at the start to a value
// (rounded to the nearest step along the way, exact at the end).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

}  // namespace engine
