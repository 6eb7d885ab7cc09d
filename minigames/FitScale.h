#pragma once

#include "base/Size.h"
#include "services/DesignSize.h"

namespace minigames {

// The largest scale at which a 750-wide area of aspect 9:16 fits the visible
// size: W / 750 up to that aspect, H * 0.5625 / 750 on wider screens.
inline float fitScale(const engine::Size& visible) {
    const float narrowest = 0.5625f;
    if (visible.height <= 0) return 1;
    const float ratio = visible.width / visible.height;
    if (ratio <= narrowest) return visible.width / DesignSize::kWidth;
    return visible.width / (ratio / narrowest * DesignSize::kWidth);
}

}  // namespace minigames
