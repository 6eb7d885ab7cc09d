#pragma once

#include "core/actions/FadeTo.h"

namespace engine {

// Fades the target in to opacity 255 from its opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine
