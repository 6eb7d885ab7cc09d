/*
 * Works out from the progress alone how much of each outgoing tile remains, on a grid whose row
 * count follows the window's shape.
 */
#include "core/director/TransitionFadeTR.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/Create.h"

namespace engine {

namespace {
// Share of the run during which one tile fades.
constexpr float FADE_SPAN = 0.25f;
}  // namespace

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* scene) {
    return finishCreate(new (std::nothrow) TransitionFadeTR(), [&](TransitionFadeTR* transition) {
        return transition->initWithDuration(duration, scene);
    });
}

int TransitionFadeTR::getRows() const {
    const Size size = getContentSize();
    if (size.width <= 0) return 1;
    // Rounds up so a partial row still counts: 750 x 1334 gives 21.3, so 22 rows.
    return std::max(1, static_cast<int>(std::ceil(size.height * TILE_COLUMNS / size.width)));
}

float TransitionFadeTR::getTileCoverage(int column, int row) const {
    const int steps = std::max(1, getColumns() + getRows() - 2);
    const float distance = static_cast<float>(column + row) / static_cast<float>(steps);  // 0 bottom-left, 1 top-right
    const float p = getProgress();
    // Stretching progress by 1 + FADE_SPAN lets the far corner, which starts last, reach 0 at
    // progress 1.
    const float coverage = (distance + FADE_SPAN - p * (1 + FADE_SPAN)) / FADE_SPAN;
    return std::clamp(coverage, 0.0f, 1.0f);
}

}  // namespace engine
