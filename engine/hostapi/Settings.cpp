/*
 * Stores settings as text in one map behind a mutex and parses them at each typed read. Every read
 * copies the text out under the lock, then converts it unlocked. A missing key gives the fallback
 * silently, a malformed value gives it with a log line that names the key but not the value.
 */
#include "hostapi/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <strings.h>

#include "base/Log.h"

namespace engine {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

SettingsState& state() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static SettingsState* s = new SettingsState;
    return *s;
}

bool lookup(const std::string& key, std::string& out) {
    SettingsState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return false;
    out = it->second;
    return true;
}

bool oneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (strcasecmp(text.c_str(), word) == 0) return true;
    return false;
}

}  // namespace

void Settings::set(const std::string& key, const std::string& value) {
    SettingsState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values[key] = value;
}

bool Settings::has(const std::string& key) {
    std::string ignored;
    return lookup(key, ignored);
}

std::string Settings::get(const std::string& key, const std::string& fallback) {
    std::string value;
    return lookup(key, value) ? value : fallback;
}

int Settings::getInt(const std::string& key, int fallback) {
    std::string text;
    if (!lookup(key, text)) return fallback;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good value.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // An empty text leaves end on the terminator and needs its own test. "12abc" stops at the a.
    // The cast comparison catches values that fit a long but not an int, such as 3000000000 where
    // long has 64 bits.
    if (text.empty() || *end != '\0' || errno == ERANGE || value != static_cast<int>(value)) {
        log("setting %s is not an integer; using %d", key.c_str(), fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

double Settings::getDouble(const std::string& key, double fallback) {
    std::string text;
    if (!lookup(key, text)) return fallback;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') {
        log("setting %s is not a number; using %g", key.c_str(), fallback);
        return fallback;
    }
    return value;
}

bool Settings::getBool(const std::string& key, bool fallback) {
    std::string text;
    if (!lookup(key, text)) return fallback;
    if (oneOf(text, {"true", "yes", "on", "1"})) return true;
    if (oneOf(text, {"false", "no", "off", "0"})) return false;
    log("setting %s is not a boolean; using %s", key.c_str(), fallback ? "true" : "false");
    return fallback;
}

std::map<std::string, std::string> Settings::all() {
    SettingsState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The copy is made before the lock is released, so callers can walk it freely.
    return s.values;
}

void Settings::clear() {
    SettingsState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.clear();
}

}  // namespace engine
