#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

// Converts a number read from outside (a file, a reply, a store) to an
// integer type. Converting a floating value the type cannot hold is undefined
// behaviour in C++, so NaN and values out of range give `fallback`; values in
// range truncate toward zero as a cast does.
template <typename Int, typename Float>
Int integerFromFloating(Float value, Int fallback = 0) {
    static_assert(std::is_integral<Int>::value && std::is_floating_point<Float>::value, "floating to integer only");
    // Both bounds are powers of two, so they are exact in any floating type.
    const long double lower = static_cast<long double>(std::numeric_limits<Int>::min());
    const long double upperExclusive = (static_cast<long double>(std::numeric_limits<Int>::max() / 2) + 1) * 2;
    const long double whole = std::trunc(static_cast<long double>(value));
    if (!(whole >= lower && whole < upperExclusive)) return fallback;
    return static_cast<Int>(whole);
}

// An integer narrowed to a smaller integer type; `fallback` when it does not fit.
template <typename Int, typename Wide>
Int integerFromInteger(Wide value, Int fallback = 0) {
    static_assert(std::is_integral<Int>::value && std::is_integral<Wide>::value, "integers only");
    using Limits = std::numeric_limits<Int>;
    if constexpr (std::is_signed<Wide>::value == std::is_signed<Int>::value) {
        if (value < Limits::min() || value > Limits::max()) return fallback;
    } else if constexpr (std::is_signed<Wide>::value) {
        if (value < 0 || static_cast<std::make_unsigned_t<Wide>>(value) > Limits::max()) return fallback;
    } else {
        if (value > static_cast<std::make_unsigned_t<Int>>(Limits::max())) return fallback;
    }
    return static_cast<Int>(value);
}

// A count read from outside (a store, a download): below 0 (or NaN) it reads
// as 0, above `bound` as `bound`.
template <typename Number>
int boundedCount(Number value, int bound = std::numeric_limits<int>::max()) {
    static_assert(std::is_arithmetic<Number>::value, "numbers only");
    if (!(value > 0) || bound <= 0) return 0;
    if (value >= static_cast<Number>(bound)) return bound;
    return static_cast<int>(value);
}

// One more, staying at `bound` once there.
inline int saturatingIncrement(int count, int bound = std::numeric_limits<int>::max()) {
    return count >= bound ? bound : count + 1;
}

}  // namespace engine
