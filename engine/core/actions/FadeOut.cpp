#include "core/actions/FadeOut.h"

#include <new>

#include "core/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new (std::nothrow) FadeOut();
    action->initWithOpacity(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
