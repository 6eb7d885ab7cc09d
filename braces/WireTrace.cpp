/*
 * Measures how far a point lies ahead in the trace's direction, so both directions share the same
 * limits.
 */
#include "braces/WireTrace.h"

WireTrace::Step WireTrace::judge(bool fromLeft, float lastX, float x, float s) {
    const float ahead = fromLeft ? x - lastX : lastX - x;
    if (ahead >= 0) return Step::Accept;
    if (ahead <= -kBackLimit * s) return Step::End;
    return Step::Hold;
}
