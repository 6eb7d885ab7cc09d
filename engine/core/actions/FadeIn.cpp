/*
 * A FadeTo fixed at opacity 255; the starting opacity is read from the target.
 */
#include "core/actions/FadeIn.h"

#include <new>

#include "base/Create.h"
#include "core/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return finishCreate(new (std::nothrow) FadeIn(), [&](FadeIn* action) {
        return action->initWithOpacity(duration, 255);
    });
}

FadeIn* FadeIn::clone() const { return create(duration_); }

// Ends at 0, whatever opacity this fade started from.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace engine
