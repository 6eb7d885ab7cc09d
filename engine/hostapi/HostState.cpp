/*
 * Keeps the scenario's answers about the device in one process-wide record that setters write and
 * queries read without a lock. Maps hold only what was named, so an unset entry stays distinct
 * from one set to false.
 */
#include "hostapi/HostState.h"

#include <map>

namespace engine {
namespace {

struct DeviceAnswers {
    bool online = true;
    std::map<std::string, bool> installed;
    std::map<std::string, bool> ads;
    bool adsManual = false;
};

DeviceAnswers& answers() {
    static DeviceAnswers* a = new DeviceAnswers;
    return *a;
}

}  // namespace

void HostState::setOnline(bool online) { answers().online = online; }

bool HostState::isOnline() { return answers().online; }

void HostState::setAppInstalled(const std::string& link, bool installed) { answers().installed[link] = installed; }

bool HostState::isAppInstalled(const std::string& link) {
    auto it = answers().installed.find(link);
    // Never named and set to false read alike here.
    return it != answers().installed.end() && it->second;
}

void HostState::setAdAvailable(const std::string& unit, bool available) { answers().ads[unit] = available; }

// True for a unit set to false too: this asks whether the scenario spoke, not what it said.
bool HostState::hasAdAvailability(const std::string& unit) { return answers().ads.count(unit) != 0; }

bool HostState::isAdAvailable(const std::string& unit, bool fallback) {
    auto it = answers().ads.find(unit);
    return it == answers().ads.end() ? fallback : it->second;
}

void HostState::setAdsManual(bool manual) { answers().adsManual = manual; }

bool HostState::isAdsManual() { return answers().adsManual; }

void HostState::reset() { answers() = DeviceAnswers(); }

}  // namespace engine
