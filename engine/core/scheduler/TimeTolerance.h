#pragma once

namespace engine {

// Frame times are floats (0.02 s is not exact in binary), so sums of them
// land a hair before or after a nominal instant. A timer or an action treats a
// moment as reached when it is at most this far away: much less than a frame,
// much more than the rounding error of any realistic run of frames.
constexpr double TIME_TOLERANCE = 1e-4;

}  // namespace engine
