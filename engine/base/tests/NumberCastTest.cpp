/*
 * Pins down the number conversions at the limits of each type: what still fits, what gives the
 * fallback and what is held at a bound. The Value test checks that the same rules hold when
 * numbers are read through its accessors.
 */
#include "base/NumberCast.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "base/Value.h"

using namespace engine;

TEST(NumberCast, FloatingOutOfRangeOrNanGivesTheFallback) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last two are one step outside int at either end, and 9.3e18 is above even the long long
    // limit of about 9.22e18.
    for (double v : {1e300, -1e300, inf, -inf, nan, 9.3e18, 2147483648.0, -2147483649.0}) {
        EXPECT_EQ(integerFromFloating<int>(v, -5), -5) << v;
    }
    EXPECT_EQ(integerFromFloating<long long>(9.3e18), 0);
    // The lowest long long is a power of two, so a double holds it exactly and it must be
    // accepted.
    EXPECT_EQ(integerFromFloating<long long>(-9223372036854775808.0), std::numeric_limits<long long>::min());
    // The fraction is dropped before the range matters: 2147483647.9 becomes the largest int, just
    // as 255.5 below still fits a byte.
    EXPECT_EQ(integerFromFloating<int>(2147483647.9), 2147483647);
    EXPECT_EQ(integerFromFloating<int>(-7.9), -7);
    EXPECT_EQ(integerFromFloating<uint8_t>(255.5f), 255);
    EXPECT_EQ(integerFromFloating<uint8_t>(256.0f, uint8_t{9}), 9);
    EXPECT_EQ(integerFromFloating<unsigned>(-0.5), 0u);  // truncates to 0, which fits
    EXPECT_EQ(integerFromFloating<unsigned>(-1.0, 7u), 7u);
}

TEST(NumberCast, IntegerNarrowing) {
    // Keeping just the low 32 bits would give 705032704, a plausible but wrong number.
    EXPECT_EQ(integerFromInteger<int>(5000000000LL, -1), -1);
    EXPECT_EQ(integerFromInteger<int>(-2147483648LL), std::numeric_limits<int>::min());
    // A plain cast would wrap -1 to 4294967295.
    EXPECT_EQ(integerFromInteger<unsigned>(-1, 3u), 3u);
    EXPECT_EQ(integerFromInteger<int>(4294967295u, -1), -1);
    EXPECT_EQ(integerFromInteger<uint8_t>(200), 200);
}

// Values read from files go through here: a number the integer cannot hold
// reads as 0 instead of undefined behaviour.
TEST(NumberCast, ValueReadsOutOfRangeNumbersAsZero) {
    // HUGE_VAL is infinity here, so both kinds of non-finite number are covered.
    for (const Value& v : {Value(1e300), Value(-1e300), Value(std::nan("")), Value(HUGE_VAL)}) {
        EXPECT_EQ(v.asInt64(), 0) << v.asString();
        EXPECT_EQ(v.asInt(), 0) << v.asString();
    }
    EXPECT_EQ(Value(5000000000LL).asInt(), 0);
    EXPECT_EQ(Value(5000000000LL).asInt64(), 5000000000LL);
    EXPECT_EQ(Value(-12.7).asInt(), -12);
    // The text parses as a long long first and then fails the narrowing to int.
    EXPECT_EQ(Value("5000000000").asInt(), 0);
}

TEST(NumberCast, CountsStayBetweenZeroAndTheirBound) {
    const int largest = std::numeric_limits<int>::max();
    // Unlike the casts above, a count outside the range goes to the nearest end: negatives to 0,
    // large ones to the bound, which is the largest int when none is given. NaN has no nearest end
    // and gives 0.
    EXPECT_EQ(boundedCount(std::numeric_limits<int>::min()), 0);
    EXPECT_EQ(boundedCount(-1LL), 0);
    EXPECT_EQ(boundedCount(7, 52), 7);
    EXPECT_EQ(boundedCount(53, 52), 52);
    EXPECT_EQ(boundedCount(5000000000LL), largest);
    EXPECT_EQ(boundedCount(std::numeric_limits<long long>::max(), 52), 52);
    EXPECT_EQ(boundedCount(1e300), largest);
    EXPECT_EQ(boundedCount(std::nan("")), 0);
    EXPECT_EQ(boundedCount(-1e300), 0);
    // Truncated, not rounded, so 51.9 stays below the bound of 52.
    EXPECT_EQ(boundedCount(51.9, 52), 51);
    EXPECT_EQ(boundedCount(4294967295u, 52), 52);

    EXPECT_EQ(saturatingIncrement(0), 1);
    // Adding 1 here would overflow a signed int, which is undefined.
    EXPECT_EQ(saturatingIncrement(largest), largest);
    EXPECT_EQ(saturatingIncrement(52, 52), 52);
    // A count already above the bound is brought down to it.
    EXPECT_EQ(saturatingIncrement(60, 52), 52);
}
