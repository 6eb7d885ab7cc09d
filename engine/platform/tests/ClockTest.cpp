/*
 * Checks a clock that moves when the program steps it, not with real time. Start times are parsed
 * from ISO text into UTC milliseconds plus an offset in minutes, advance adds seconds, and
 * localTime applies the offset to get the calendar day. The clock is shared static state, so tests
 * set or reset it before reading.
 */
#include "platform/Clock.h"

#include <string>

#include <gtest/gtest.h>

#include "base/Log.h"

using namespace engine;

TEST(ClockTest, ParsesIsoStartTimes) {
    struct Case { const char* text; long long millis; int offset; };
    // The offset is subtracted to reach UTC: 12:20:30+02:00 is 10:20:30Z with offset 120, and
    // -0430 gives -(4 * 60 + 30) = -270.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0, 0},
        {"2024-03-05T10:20:30Z", 1709634030000LL, 0},
        {"2024-03-05T10:20:30", 1709634030000LL, 0},
        {"2024-03-05 10:20:30.250Z", 1709634030250LL, 0},
        {"2024-03-05T12:20:30+02:00", 1709634030000LL, 120},
        {"2024-03-05T05:50:30-0430", 1709634030000LL, -270},
        {"2024-03-05T10:20Z", 1709634000000LL, 0},
        {"2024-03-05", 1709596800000LL, 0},
        {"2024-02-29T00:00:00Z", 1709164800000LL, 0},
        {"1969-12-31T23:59:59.999Z", -1, 0},
    };
    for (const Case& c : cases) {
        long long millis = 0;
        // No case expects 99, so an offset left unwritten is noticed.
        int offset = 99;
        ASSERT_TRUE(Clock::parseIso8601(c.text, millis, offset)) << c.text;
        EXPECT_EQ(millis, c.millis) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

TEST(ClockTest, RejectsBadStartTimesAndKeepsTheOldOne) {
    const char* bad[] = {"", "yesterday", "2024-13-01T00:00:00Z", "2023-02-29", "2024-03-05T24:00:00Z",
                         "2024-03-05T10:20:30+25:00", "2024-03-05T10:20:30Zjunk", "2024-3-5",
                         "2024-03-05T10:20:30."};
    Clock::setStartTime("2024-01-01T00:00:00Z");
    for (const char* text : bad) {
        LogCapture logs;
        EXPECT_FALSE(Clock::setStartTime(text)) << text;
        EXPECT_TRUE(logs.contains("Clock: cannot read")) << text;
    }
    EXPECT_EQ(Clock::nowMillis(), 1704067200000LL);
}

TEST(ClockTest, AdvancesOnlyWhenToldAndNeverBack) {
    Clock::reset();
    long long start = Clock::nowMillis();
    long long startAgain = Clock::nowMillis();
    EXPECT_EQ(start, startAgain);
    // 50 steps of 0.02 s must add up to exactly 1000 ms, without losing one to floating-point
    // drift.
    for (int frame = 0; frame < 50; ++frame) Clock::advance(0.02);
    EXPECT_EQ(Clock::nowMillis(), start + 1000);
    EXPECT_EQ(Clock::nowSeconds(), start / 1000 + 1);
    Clock::advance(-5);
    Clock::advance(0.0004);  // below a millisecond: truncated, not rounded
    EXPECT_EQ(Clock::nowMillis(), start + 1000);
    // The 0.4 ms is kept although the milliseconds hide it: 1000 ms + 0.4 ms = 1000400
    // microseconds.
    EXPECT_EQ(Clock::nowMicros(), start * 1000 + 1000400);
}

TEST(ClockTest, LocalDayUsesTheStartTimesOffset) {
    // 23:59:59.990 on the 31st in UTC+2 is 21:59 UTC: still the 31st locally.
    ASSERT_TRUE(Clock::setStartTime("2024-12-31T23:59:59.990+02:00"));
    Clock::LocalTime t = Clock::localTime();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.millisecond, 990);
    EXPECT_EQ(t.weekday, 2);  // a Tuesday

    // 23:59:59.990 + 20 ms is 00:00:00.010, so day, month, year and weekday all roll over.
    Clock::advance(0.02);  // past local midnight
    t = Clock::localTime();
    EXPECT_EQ(Clock::localDayOfMonth(), 1);
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.weekday, 3);

    // An hour before the epoch the count is negative, and the day must round down to the 31st, not
    // towards zero.
    ASSERT_TRUE(Clock::setStartTime("1969-12-31T23:00:00Z"));
    EXPECT_EQ(Clock::localDayOfMonth(), 31);
    EXPECT_EQ(Clock::localTime().weekday, 3);
    Clock::reset();
}
