#pragma once

#include <string>

namespace engine {

// What the device around the game answers, as the scenario sets it: the
// network connection test, which apps are installed, which ad units have an
// ad. The stand-ins of the Java bridge and the ads plug-in read it.
// Main thread only.
class HostState {
public:
    // Online unless a scenario says otherwise.
    static void setOnline(bool online);
    static bool isOnline();

    // Apps are not installed unless a scenario says so.
    static void setAppInstalled(const std::string& link, bool installed);
    static bool isAppInstalled(const std::string& link);

    // An ad unit the scenario never named reads as the fallback.
    static void setAdAvailable(const std::string& unit, bool available);
    static bool hasAdAvailability(const std::string& unit);
    static bool isAdAvailable(const std::string& unit, bool fallback);

    // Ads manual: shown ads no longer present and close by themselves; the
    // scenario fires every callback of the ads plug-in by hand.
    static void setAdsManual(bool manual);
    static bool isAdsManual();

    static void reset();
};

}  // namespace engine
