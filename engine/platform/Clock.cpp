/*
 * Keeps virtual time as a start instant plus elapsed microseconds, and converts between ISO 8601
 * text, that instant and calendar fields. Setting a start replaces the base and zeroes the elapsed
 * part, advance() adds to the elapsed part, and the readers sum the two. state() loads the default
 * start on first use and again after reset(), so reading needs no set-up call. The UTC offset lies
 * beside the instant and is added back only in localTime().
 */
#include "platform/Clock.h"

#include <cctype>
#include <cmath>

#include "base/Log.h"

namespace engine {

const char* const Clock::kDefaultStartTime = "2024-06-01T10:00:00Z";

namespace {

constexpr long long kMicrosPerDay = 86400LL * 1000000;

struct ClockState {
    long long startMicros = 0;
    long long elapsedMicros = 0;
    int offsetMinutes = 0;
    bool initialised = false;
};

ClockState& rawState() {
    static ClockState s;
    return s;
}

ClockState& state();

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    // Rounds down for negative years too: January of year 0000 becomes -1 here and needs era -1,
    // not 0.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    // The term (153 * months since March + 2) / 5 gives the days before each month: March 0, April
    // 31, May 61.
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil(), through the same March-based year; the month is turned back at the
// end and January and February get their year back.
void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The month indexes the table, so it must be 1..12; inRange() tests it before calling this.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool readDigits(const std::string& text, size_t& pos, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

bool expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    long long micros = 0;
    int offsetMinutes = 0;
};

bool readDate(const std::string& text, size_t& pos, Fields& f) {
    return readDigits(text, pos, 4, f.year) && expect(text, pos, '-') &&
           readDigits(text, pos, 2, f.month) && expect(text, pos, '-') &&
           readDigits(text, pos, 2, f.day);
}

bool readFraction(const std::string& text, size_t& pos, long long& micros) {
    if (!expect(text, pos, '.')) return true;
    long long scale = 100000;
    size_t start = pos;
    // Scale drops to 0 after six digits, so further ones are consumed but add nothing: ".25" gives
    // 200000 + 50000 = 250000.
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        micros += (text[pos] - '0') * scale;
        scale /= 10;
    }
    return pos > start;
}

bool readTime(const std::string& text, size_t& pos, Fields& f) {
    // A date alone is midnight. Any other character is left for readOffset(), which accepts or
    // refuses it.
    if (pos == text.size() || (text[pos] != 'T' && text[pos] != ' ')) return true;
    ++pos;
    if (!readDigits(text, pos, 2, f.hour) || !expect(text, pos, ':') ||
        !readDigits(text, pos, 2, f.minute)) {
        return false;
    }
    if (!expect(text, pos, ':')) return true;
    return readDigits(text, pos, 2, f.second) && readFraction(text, pos, f.micros);
}

bool readOffset(const std::string& text, size_t& pos, Fields& f) {
    if (pos == text.size()) return true;
    if (text[pos] == 'Z') {
        ++pos;
        return true;
    }
    if (text[pos] != '+' && text[pos] != '-') return false;
    int sign = text[pos++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!readDigits(text, pos, 2, hours)) return false;
    if (pos < text.size()) {
        // The colon is optional, so "+05:30" and "+0530" both give 330; the sign covers hours and
        // minutes alike.
        expect(text, pos, ':');
        if (!readDigits(text, pos, 2, minutes)) return false;
    }
    if (hours > 23 || minutes > 59) return false;
    f.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

bool inRange(const Fields& f) {
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= daysInMonth(f.year, f.month) &&
           f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

ClockState& state() {
    ClockState& s = rawState();
    if (!s.initialised) {
        long long millis = 0;
        int offset = 0;
        // Uses parseIso8601(), which leaves the state alone; setStartTime() would come back into
        // state() and recurse without end.
        Clock::parseIso8601(Clock::kDefaultStartTime, millis, offset);
        s.startMicros = millis * 1000;
        s.offsetMinutes = offset;
        s.initialised = true;
    }
    return s;
}

// Rounds towards minus infinity, so times before 1970 fall into the right unit: floorDiv(-1, 1000)
// is -1, where plain division gives 0.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool Clock::parseIso8601(const std::string& text, long long& millisSinceEpoch,
                         int& utcOffsetMinutes) {
    Fields f;
    size_t pos = 0;
    if (!readDate(text, pos, f) || !readTime(text, pos, f) || !readOffset(text, pos, f) ||
        pos != text.size() || !inRange(f)) {
        return false;
    }
    long long localSeconds = daysFromCivil(f.year, f.month, f.day) * 86400LL + f.hour * 3600LL +
                             f.minute * 60LL + f.second;
    // The text gives local time, so the offset is taken off: 23:30 at +02:00 is 21:30 UTC.
    long long utcSeconds = localSeconds - f.offsetMinutes * 60LL;
    millisSinceEpoch = utcSeconds * 1000 + f.micros / 1000;
    utcOffsetMinutes = f.offsetMinutes;
    return true;
}

bool Clock::setStartTime(const std::string& iso8601) {
    long long millis = 0;
    int offset = 0;
    if (!parseIso8601(iso8601, millis, offset)) {
        log("Clock: cannot read the start time \"%s\" (expected e.g. 2024-03-05T10:20:30Z)",
            iso8601.c_str());
        return false;
    }
    setStartTimeMillis(millis, offset);
    return true;
}

void Clock::setStartTimeMillis(long long millisSinceEpoch, int utcOffsetMinutes) {
    // Going through state() marks the clock initialised; otherwise the next reader would load the
    // default start over these values.
    ClockState& s = state();
    s.startMicros = millisSinceEpoch * 1000;
    s.elapsedMicros = 0;
    s.offsetMinutes = utcOffsetMinutes;
}

void Clock::advance(double seconds) {
    // Written as a negation so that NaN returns as well as zero and negative steps.
    if (!(seconds > 0)) return;
    // Each step is rounded to whole microseconds: 1/60 s adds 16667.
    state().elapsedMicros += std::llround(seconds * 1e6);
}

long long Clock::nowMicros() {
    const ClockState& s = state();
    return s.startMicros + s.elapsedMicros;
}

long long Clock::nowMillis() { return floorDiv(nowMicros(), 1000); }

long long Clock::nowSeconds() { return floorDiv(nowMicros(), 1000000); }

int Clock::getUtcOffsetMinutes() { return state().offsetMinutes; }

Clock::LocalTime Clock::localTime() {
    long long local = nowMicros() + state().offsetMinutes * 60LL * 1000000;
    long long days = floorDiv(local, kMicrosPerDay);
    // Because days was rounded down, this is never negative, even before 1970.
    long long inDay = local - days * kMicrosPerDay;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(inDay / 3600000000LL);
    t.minute = static_cast<int>(inDay / 60000000LL % 60);
    t.second = static_cast<int>(inDay / 1000000 % 60);
    t.millisecond = static_cast<int>(inDay / 1000 % 1000);
    // Adding 11 (4 for Thursday plus 7) keeps the sum positive: day 0 gives 4, day -1 gives 10 % 7
    // = 3, Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

void Clock::reset() {
    // Clears initialised too, so the default start is parsed at the next use, not here.
    rawState() = ClockState();
}

}  // namespace engine
