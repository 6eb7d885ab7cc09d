#pragma once

#include <functional>

#include "core/actions/ActionInstant.h"

namespace engine {

// Calls a closure once with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);

    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> callback_;
};

}  // namespace engine
