/*
 * Turns the argument list into one filled Options, going left to right. Each argument is tried as
 * help, then as a flag, then as an option with a value, and what is left is the scenario. The
 * helpers write straight into the Options and report a bad value through the error text, so the
 * caller must pass in an empty error. The launch seed is settled after the last argument, because
 * it depends on which options were given.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>

#include "platform/Clock.h"

namespace engine {
namespace {

// An empty text needs its own test, since strtoull would read it as 0 with nothing left over. A
// leading minus is refused because strtoull would wrap the number round instead of failing.
bool parseSeed(const std::string& text, uint32_t& seed) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    // strtoull sets errno only on overflow and does not clear it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // Text left after the digits (12ab) fails first, then a number too big for strtoull, then one
    // that does not fit the seed: 4294967296 is refused.
    if (*end != '\0' || errno == ERANGE || value > 0xffffffffULL) return false;
    seed = static_cast<uint32_t>(value);
    return true;
}

// "WxH" with both sides from 1 to 16384.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    // Only the first x is skipped, so a second one fails here like any other character that is not
    // a digit.
    for (size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    // Five digits are enough for 16384 and keep atoi within the range of int. Leading zeros count
    // too: 000750x1334 is refused.
    if (x > 5 || text.size() - x - 1 > 5) return false;
    // Both sides are stored before the range test, so they may hold refused numbers when this
    // returns false.
    width = std::atoi(text.substr(0, x).c_str());
    height = std::atoi(text.substr(x + 1).c_str());
    return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

// The options without a value of their own; false for any other name.
bool applyFlag(const std::string& arg, Options& o, std::string& error) {
    if (arg == "--mute") {
        o.mute = true;
        return true;
    }
    if (arg == "--window") {
        o.window = true;
        return true;
    }
    // A size must follow "=" directly. In "--window 750x1334" the flag stands alone and the size
    // is then read as the scenario.
    const std::string sized = "--window=";
    if (arg.compare(0, sized.size(), sized) != 0) return false;
    o.window = true;
    if (!parseWindowSize(arg.substr(sized.size()), o.windowWidth, o.windowHeight))
        error = "--window needs a size such as 750x1334, not '" + arg.substr(sized.size()) + "'";
    // True even for a bad size: the option was recognised, and the error text is what makes parse
    // stop.
    return true;
}

// Splits at the first "=", so a=b=c gives the key a and the value b=c. The value may be empty, the
// key may not.
bool parseSetting(const std::string& text, std::pair<std::string, std::string>& setting) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    setting = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

// Applies one option that takes a value; false with a message if the value is bad.
bool applyValue(const std::string& name, const std::string& value, Options& o, std::string& error) {
    // An empty --setting goes on to parseSetting, so that its message can name the KEY=VALUE form.
    if (value.empty() && name != "--setting") {
        error = name + " needs a value";
        return false;
    }
    if (name == "--trace") o.trace = value;
    else if (name == "--out") o.out = value;
    else if (name == "--resources") o.resources = value;
    else if (name == "--writable") o.writable = value;
    else if (name == "--seed") {
        if (!parseSeed(value, o.seed)) {
            error = "--seed needs an integer from 0 to 4294967295, not '" + value + "'";
            return false;
        }
        // Records the choice apart from the number, so that an explicit --seed 1, equal to the
        // default, still wins over --clock.
        o.seedGiven = true;
    } else if (name == "--clock") {
        o.clockText = value;
        o.clockGiven = true;
        if (!Clock::parseIso8601(value, o.clockMillis, o.clockOffsetMinutes)) {
            error = "--clock needs an ISO-8601 time such as 2024-05-01T10:30:00+02:00, not '" + value + "'";
            return false;
        }
    } else if (name == "--setting") {
        std::pair<std::string, std::string> setting;
        if (!parseSetting(value, setting)) {
            error = "--setting needs KEY=VALUE, not '" + value + "'";
            return false;
        }
        // Settings add up in the order given, repeated keys included; for the other options here
        // the last one wins.
        o.settings.push_back(setting);
    }
    return true;
}

// Must list the same names as applyValue. A name added only here would be accepted and then
// ignored, because applyValue returns true for names it does not handle.
bool takesValue(const std::string& name) {
    for (const char* known : {"--trace", "--out", "--resources", "--writable", "--seed", "--clock", "--setting"})
        if (name == known) return true;
    return false;
}

}  // namespace

bool Options::parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    o = Options();
    // Fills the start time and offset from the default clock text, so they are set even without
    // --clock.
    Clock::parseIso8601(o.clockText, o.clockMillis, o.clockOffsetMinutes);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (applyFlag(arg, o, error)) {
            if (!error.empty()) return false;
            continue;
        }
        // A lone "-" is too short to be an option and counts as the scenario.
        if (arg.size() > 1 && arg[0] == '-') {
            size_t eq = arg.find('=');
            // Without "=" eq is npos, and substr then takes the whole argument.
            std::string name = arg.substr(0, eq);
            if (!takesValue(name)) {
                error = "unknown option " + name;
                return false;
            }
            std::string value;
            // An empty value after "=" is left for applyValue to judge. The next argument is taken
            // whatever it looks like: "--out --mute" names a folder "--mute".
            if (eq != std::string::npos) value = arg.substr(eq + 1);
            else if (i + 1 < args.size()) value = args[++i];
            else {
                error = name + " needs a value";
                return false;
            }
            if (!applyValue(name, value, o, error)) return false;
            continue;
        }
        if (!o.scenario.empty()) {
            error = "only one scenario can be played, got '" + o.scenario + "' and '" + arg + "'";
            return false;
        }
        o.scenario = arg;
    }
    // Waits for the end of the loop so that --seed and --clock may come in either order. The
    // default clock alone leaves the default seed.
    if (o.clockGiven && !o.seedGiven) o.seed = seedAt(o.clockMillis);
    return true;
}

// Whole seconds only: 1500 and 1999 both give 1, so launches within the same second share a seed.
uint32_t Options::seedAt(long long millis) { return static_cast<uint32_t>(millis / 1000); }

// Built on each call from the final out folder, so the order of --out and --trace does not matter.
std::string Options::tracePath() const { return trace.empty() ? out + "/trace.jsonl" : trace; }

// The default clock comes from its constant, but the other defaults are typed into the text and
// must be changed along with Options.
std::string Options::usage() {
    return "usage: tooth_host [options] [SCENARIO]\n"
           "  --trace FILE        JSON-lines trace (default: <out>/trace.jsonl)\n"
           "  --out DIR           screenshots, dumps and state files (default: out)\n"
           "  --resources DIR     the resource folder (default: the build's generated one)\n"
           "  --writable DIR      the writable folder (default: a fresh one, removed after the run)\n"
           "  --seed N            seed of the random source (default: from --clock when given, else 1;\n"
           "                      the window without either: from the wall clock, printed)\n"
           "  --clock ISO-8601    wall-clock time at launch (default: " +
           std::string(kDefaultClock) +
           ")\n"
           "  --setting KEY=VALUE a value for the game (repeatable)\n"
           "  --window[=WxH]      play live in a window after the scenario (WxH: the device size)\n"
           "  --mute              the window plays no sound\n"
           "Without SCENARIO the default scenario is played.\n"
           "Exit status: 0 success, 1 a failed expectation, 2 a bad option, script or command.\n";
}

}  // namespace engine
