/*
 * A FadeTo fixed at opacity 0; the starting opacity is read from the target.
 */
#include "core/actions/FadeOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return finishCreate(new (std::nothrow) FadeOut(), [&](FadeOut* action) {
        return action->initWithOpacity(duration, 0);
    });
}

FadeOut* FadeOut::clone() const { return create(duration_); }

// Ends at 255, whatever opacity this fade started from.
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
