#pragma once

#include <functional>

// Seconds per call of `work`, repeated until at least `minSeconds` passed.
double secondsPerCall(const std::function<void()>& work, double minSeconds = 0.02);

// The median of `rounds` paired ratios measured / reference, each pair timed
// back to back so both see the same load.
double pairedRatio(const std::function<void()>& measured, const std::function<void()>& reference,
                   int rounds = 7);
