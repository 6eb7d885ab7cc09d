#pragma once

#include <string>

namespace engine {

// A moment given as ISO-8601 text: YYYY-MM-DD, optionally followed by
// THH:MM[:SS[.fff]] and a zone (Z or +HH[:MM] / -HH[:MM]); no zone is UTC.
struct IsoTime {
    long long epochMilliseconds = 0;
    // Offset of the local time from UTC, which local dates are taken in.
    int utcOffsetMinutes = 0;

    // False with a message naming what is wrong.
    static bool parse(const std::string& text, IsoTime& out, std::string& error);
};

}  // namespace engine
