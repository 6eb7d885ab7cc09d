/*
 * Wraps a closure as an instant action; clone and reverse both give an action with the same
 * closure.
 */
#pragma once

#include <functional>

#include "core/actions/ActionInstant.h"

namespace engine {

// Calls a closure once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    // May be empty; update then does nothing.
    std::function<void()> callback_;
};

}  // namespace engine
