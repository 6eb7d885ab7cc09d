#include "core/actions/CallFunc.h"

#include <new>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new (std::nothrow) CallFunc();
    action->callback_ = std::move(callback);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (!callback_) return;
    // A copy, so the closure survives the action being released inside it.
    auto callback = callback_;
    callback();
}

CallFunc* CallFunc::clone() const { return create(callback_); }

CallFunc* CallFunc::reverse() const { return clone(); }

}  // namespace engine
