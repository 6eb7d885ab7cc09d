/*
 * Forwards screen names and log events straight to the engine's analytics plug-in and keeps no
 * state of its own. The shared instance is created and initialised in one step on the first
 * getInstance call, so a caller never receives it before init has run.
 */
#include "services/MivoAnalytics.h"

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "plugins/AnalyticsPlugin.h"

using namespace engine;

MivoAnalytics::MivoAnalytics() = default;

MivoAnalytics::~MivoAnalytics() = default;

MivoAnalytics* MivoAnalytics::getInstance() {
    static MivoAnalytics* instance = [] {
        MivoAnalytics* analytics = new MivoAnalytics();
        analytics->init();
        return analytics;
    }();
    return instance;
}

void MivoAnalytics::initAnalytics() {}

void MivoAnalytics::setCurrentScreen(const std::string& screen, const std::string& screenClass) {
    AnalyticsPlugin::setScreenName(screen, screenClass);
}

void MivoAnalytics::setLogEvent(const std::string& name, const std::string& param, const std::string& value) {
    AnalyticsPlugin::logEvent(name, param, value);
}
