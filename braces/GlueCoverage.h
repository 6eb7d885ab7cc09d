#pragma once

namespace engine {
class RenderTexture;
}  // namespace engine

// How much of the glue guide is left: the outline pixels (alpha not 0) of the
// guide texture, counted over its content size, against the count taken when
// the scene started.
class GlueCoverage {
public:
    static constexpr double kGluedPercent = 5;

    // Pixels with a non-zero alpha; 0 when the texture cannot be read back.
    static int countOutline(engine::RenderTexture* texture);
    // At most 5 % of the baseline left. A guide that had no outline pixel at
    // all has nothing to wipe: it counts as glued.
    static bool isGlued(int remaining, int baseline);
};
