/*
 * Runs a stored closure with the action's target; reverse is a plain copy, as a call has no
 * opposite.
 */
#include "core/actions/CallFuncN.h"

#include <new>

#include "base/Create.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return finishCreate(new (std::nothrow) CallFuncN(), [&](CallFuncN* action) {
        action->callback_ = std::move(callback);
        return true;
    });
}

void CallFuncN::update(float) {
    if (!callback_) return;
    // The local copy outlives this action if the call releases it.
    auto callback = callback_;
    callback(target_);
}

CallFuncN* CallFuncN::clone() const { return create(callback_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine
