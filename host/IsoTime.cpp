/*
 * Turns a date, an optional time and an optional zone into milliseconds since 1970 and an offset
 * in minutes. Small readers move one shared position through the text and stop at the first thing
 * that does not fit. Ranges are checked only after the whole text has been read, so bad form and
 * an impossible date get different messages.
 */
#include "IsoTime.h"

#include <cctype>

namespace engine {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the year.
    y -= m <= 2;
    // Rounds down for negative years too: January of year 0 becomes year -1 and belongs to era -1,
    // not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. For 1 May the month index is 2 and (153 * 2 + 2) / 5 is 61, the days of
    // March and April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and the last number moves day 0 to 1970-01-01. For that
    // date era is 4 and doe 135080, so 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(long long y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool digits(const std::string& s, size_t& pos, int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) return false;
        value = value * 10 + (s[pos] - '0');
    }
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0, offset = 0;
};

bool readDate(const std::string& s, size_t& pos, Fields& f) {
    return digits(s, pos, 4, f.year) && expect(s, pos, '-') && digits(s, pos, 2, f.month) &&
           expect(s, pos, '-') && digits(s, pos, 2, f.day);
}

bool readTime(const std::string& s, size_t& pos, Fields& f) {
    if (!digits(s, pos, 2, f.hour) || !expect(s, pos, ':') || !digits(s, pos, 2, f.minute)) return false;
    // Seconds may be left out; whatever follows the minutes is left for readZone.
    if (!expect(s, pos, ':')) return true;
    if (!digits(s, pos, 2, f.second)) return false;
    if (!expect(s, pos, '.')) return true;
    int scale = 100;
    bool any = false;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        // The first digit counts hundreds: .5 is 500 ms. After three digits the scale is 0, so
        // .1234 is read as 123.
        f.millis += (s[pos++] - '0') * scale;
        scale /= 10;
        any = true;
    }
    // A point with no digit after it is refused.
    return any;
}

bool readZone(const std::string& s, size_t& pos, Fields& f) {
    if (pos == s.size()) return true;
    if (expect(s, pos, 'Z')) return true;
    char sign = s[pos];
    if (sign != '+' && sign != '-') return false;
    ++pos;
    int hours = 0, minutes = 0;
    if (!digits(s, pos, 2, hours)) return false;
    // Takes +05:30, +0530 and +05 alike, but after a colon the minutes must follow.
    if (expect(s, pos, ':') || (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))) {
        if (!digits(s, pos, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59) return false;
    // The sign covers hours and minutes together: -03:30 is -210.
    f.offset = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

bool inRange(const Fields& f) {
    // The month has to be tested first, because daysInMonth uses it as an index into its table.
    return f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= static_cast<int>(daysInMonth(f.year, static_cast<unsigned>(f.month))) && f.hour < 24 &&
           f.minute < 60 && f.second < 60;
}

}  // namespace

bool IsoTime::parse(const std::string& text, IsoTime& out, std::string& error) {
    Fields f;
    size_t pos = 0;
    bool ok = readDate(text, pos, f);
    if (ok && (expect(text, pos, 'T') || expect(text, pos, ' '))) ok = readTime(text, pos, f);
    // The position must reach the end of the text, so trailing characters are an error.
    ok = ok && readZone(text, pos, f) && pos == text.size();
    if (!ok) {
        error = "'" + text + "' is not an ISO-8601 time (e.g. 2024-05-01T10:30:00Z)";
        return false;
    }
    if (!inRange(f)) {
        error = "'" + text + "' is not a valid date and time";
        return false;
    }
    long long days = daysFromCivil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day));
    long long localSeconds = days * 86400LL + f.hour * 3600LL + f.minute * 60LL + f.second;
    // The text gives local time, so the offset is taken off: 10:30 at +02:00 is 08:30 UTC.
    out.epochMilliseconds = (localSeconds - f.offset * 60LL) * 1000LL + f.millis;
    out.utcOffsetMinutes = f.offset;
    return true;
}

}  // namespace engine
