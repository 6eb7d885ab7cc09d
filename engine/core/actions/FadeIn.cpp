#include "core/actions/FadeIn.h"

#include <new>

#include "core/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new (std::nothrow) FadeIn();
    action->initWithOpacity(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace engine
