#pragma once

#include "core/actions/FadeTo.h"

namespace engine {

// Fades the target out to opacity 0 from its opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine
