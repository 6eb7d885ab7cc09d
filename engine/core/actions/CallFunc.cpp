#include "core/actions/CallFunc.h"

#include <new>

#include "base/Create.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return finishCreate(new (std::nothrow) CallFunc(), [&](CallFunc* action) {
        action->callback_ = std::move(callback);
        return true;
    });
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
