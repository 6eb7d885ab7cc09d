/*
 * An interval action that leaves its target untouched; its reverse is a wait of equal length.
 */
#pragma once

#include "core/actions/ActionInterval.h"

namespace engine {

// Waits for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
