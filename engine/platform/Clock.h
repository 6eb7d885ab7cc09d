#pragma once

#include <string>

namespace engine {

// The one wall clock of the engine. It is virtual: the host sets the start
// time (from --clock) and the frame loop advances it, so every run of a
// scenario sees the same times. Nothing else reads the machine's clock.
//
// "Local" time is the UTC offset written in the start time
// ("2024-03-05T23:30:00+02:00"); a start time in UTC ("Z" or no offset) makes
// local time UTC. The machine's time zone plays no part. Main thread only.
class Clock {
public:
    struct LocalTime {
        int year = 1970;
        int month = 1;    // 1..12
        int day = 1;      // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        int weekday = 4;  // 0 Sunday .. 6 Saturday
    };

    static const char* const kDefaultStartTime;

    // "YYYY-MM-DD[(T| )hh:mm[:ss[.fff]]][Z|(+|-)hh[:mm]]". False (logged, time
    // unchanged) for anything else.
    static bool setStartTime(const std::string& iso8601);
    static void setStartTimeMillis(long long millisSinceEpoch, int utcOffsetMinutes = 0);
    // Moves the clock forward; negative steps are ignored (time never goes back).
    static void advance(double seconds);

    static long long nowMicros();
    // Milliseconds since the Unix epoch, truncated.
    static long long nowMillis();
    // Whole seconds since the Unix epoch (seeding).
    static long long nowSeconds();
    static int getUtcOffsetMinutes();
    static LocalTime localTime();
    static int localDayOfMonth() { return localTime().day; }

    // Back to kDefaultStartTime.
    static void reset();

    // Parses like setStartTime without changing the clock.
    static bool parseIso8601(const std::string& text, long long& millisSinceEpoch,
                             int& utcOffsetMinutes);
};

}  // namespace engine
