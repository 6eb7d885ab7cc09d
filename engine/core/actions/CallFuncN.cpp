#include "core/actions/CallFuncN.h"

#include <new>

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* action = new (std::nothrow) CallFuncN();
    action->callback_ = std::move(callback);
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    if (!callback_) return;
    auto callback = callback_;
    callback(target_);
}

CallFuncN* CallFuncN::clone() const { return create(callback_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine
