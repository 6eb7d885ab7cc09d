/*
 * Times work by running it repeatedly against a steady clock, and compares two workloads by the
 * median of alternating timings.
 */
#include "Timing.h"

#include <algorithm>
#include <chrono>
#include <vector>

double secondsPerCall(const std::function<void()>& work, double minSeconds) {
    using Clock = std::chrono::steady_clock;
    long calls = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
        work();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < minSeconds);
    return elapsed / static_cast<double>(calls);
}

double pairedRatio(const std::function<void()>& measured, const std::function<void()>& reference, int rounds) {
    // One untimed call each, so first-run costs stay out of the ratios.
    measured();
    reference();
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) ratios.push_back(secondsPerCall(measured) / secondsPerCall(reference));
    std::sort(ratios.begin(), ratios.end());
    // Needs at least one round; seven sorted ratios give index 3.
    return ratios[ratios.size() / 2];
}
