#pragma once

#include <map>
#include <string>

namespace engine {

// Stand-in of the analytics plug-in: sends nothing anywhere and records what
// it is handed. An event is one trace line (kind "analytics": name, param,
// value) per parameter, in key order, or one line with empty param and value
// when it has none; a screen is one line (kind "screen": name, class).
// Calls before init() are logged and dropped. Main thread only.
class AnalyticsPlugin {
public:
    using Params = std::map<std::string, std::string>;

    static void init();
    static bool isInitialized();

    static void logEvent(const std::string& name, const Params& params = {});
    // The one-parameter event the game's analytics sink hands on: one line.
    static void logEvent(const std::string& name, const std::string& param, const std::string& value);
    static void setScreenName(const std::string& screen, const std::string& screenClass);

    static void reset();
};

}  // namespace engine
