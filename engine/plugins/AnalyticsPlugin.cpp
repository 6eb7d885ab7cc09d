/*
 * Turns analytics calls into trace lines, guarded by one process-wide flag that init sets and
 * reset clears. Both logEvent forms and setScreenName check that flag first and log a refused
 * call; recordEvent then writes one line per event parameter.
 */
#include "plugins/AnalyticsPlugin.h"

#include "base/Log.h"
#include "base/Trace.h"

namespace engine {
namespace {

bool& initialized() {
    static bool value = false;
    return value;
}

bool ready(const char* what, const std::string& name) {
    if (initialized()) return true;
    log("analytics: %s '%s' dropped: the plug-in is not initialised", what, name.c_str());
    return false;
}

void recordEvent(const std::string& name, const std::string& param, const std::string& value) {
    // Checked here, so that no fields are built while tracing is off.
    if (Trace::enabled()) Trace::record("analytics", {{"name", name}, {"param", param}, {"value", value}});
}

}  // namespace

void AnalyticsPlugin::init() { initialized() = true; }

bool AnalyticsPlugin::isInitialized() { return initialized(); }

void AnalyticsPlugin::logEvent(const std::string& name, const Params& params) {
    if (!ready("event", name)) return;
    // The loop below writes nothing for an empty map, so the event gets its single line here. With
    // two parameters it gets two lines, each repeating the name.
    if (params.empty()) recordEvent(name, "", "");
    for (const auto& param : params) recordEvent(name, param.first, param.second);
}

void AnalyticsPlugin::logEvent(const std::string& name, const std::string& param, const std::string& value) {
    if (!ready("event", name)) return;
    recordEvent(name, param, value);
}

void AnalyticsPlugin::setScreenName(const std::string& screen, const std::string& screenClass) {
    if (!ready("screen", screen)) return;
    if (Trace::enabled()) Trace::record("screen", {{"name", screen}, {"class", screenClass}});
}

void AnalyticsPlugin::reset() { initialized() = false; }

}  // namespace engine
