#pragma once

#include <map>
#include <string>

namespace engine {

// Named string values the host hands the game (store links, remote file URLs,
// keys): from `--setting KEY=VALUE` and the scenario's `setting` lines.
// Values may be secrets: nothing here logs or traces them.
// Safe from any thread.
class Settings {
public:
    static void set(const std::string& key, const std::string& value);
    static bool has(const std::string& key);
    static std::string get(const std::string& key, const std::string& fallback = "");
    // A value that does not read as the type gives the fallback (logged).
    static int getInt(const std::string& key, int fallback);
    static double getDouble(const std::string& key, double fallback);
    // true/yes/on/1 and false/no/off/0, any case.
    static bool getBool(const std::string& key, bool fallback);
    static std::map<std::string, std::string> all();
    static void clear();
};

}  // namespace engine
