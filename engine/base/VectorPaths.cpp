/*
 * Holds the process-wide switch for vector code and answers what the processor supports. The
 * switch and the processor checks are independent: turning it off does not change what the has...
 * methods report.
 */
#include "base/VectorPaths.h"

#include <atomic>

#include "base/Simd.h"

namespace engine {

namespace {

std::atomic<bool> vectorPathsOn{true};

}  // namespace

// Relaxed order is enough because the flag guards no other data.
bool VectorPaths::enabled() { return vectorPathsOn.load(std::memory_order_relaxed); }

void VectorPaths::setEnabled(bool enabled) { vectorPathsOn.store(enabled, std::memory_order_relaxed); }

bool VectorPaths::hasByteShuffle() {
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once; later calls return the stored answer.
    static const bool has = [] {
        __builtin_cpu_init();  // may run before the compiler's own start-up code did
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
#else
    return TOOTH_SIMD != 0;
#endif
}

bool VectorPaths::hasWideVectors() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace engine
