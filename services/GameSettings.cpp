/*
 * Names the game's settings, gives each a built-in default and reads them through the engine's
 * Settings with that default as the fallback. A new setting needs a key constant and a row in the
 * defaults table; without the row its fallback is an empty string.
 */
#include "services/GameSettings.h"

#include "hostapi/Settings.h"

using namespace engine;

// The build passes the key of its key file (resources/CMakeLists.txt).
#ifndef TOOTH_DEFAULT_TEXTURE_KEY
#define TOOTH_DEFAULT_TEXTURE_KEY ""
#endif

// These strings are both the lookup keys in Settings and the match keys in defaults(), so changing
// one cuts it off from values stored under the old name.
const char* const GameSettings::kGameInfoUrl = "remote.game_info_url";
const char* const GameSettings::kPublisherInfoUrl = "remote.publisher_info_url";
const char* const GameSettings::kPlaySearchPrefix = "store.play_search_prefix";
const char* const GameSettings::kAppStorePrefix = "store.app_store_prefix";
const char* const GameSettings::kAndroidShortLink = "store.android_short_link";
const char* const GameSettings::kIosShortLink = "store.ios_short_link";
const char* const GameSettings::kPublisherWebsite = "publisher.website";
const char* const GameSettings::kPublisherPlayQuery = "publisher.play_query";
const char* const GameSettings::kPublisherAppStoreName = "publisher.app_store_name";
const char* const GameSettings::kFanpageName = "publisher.fanpage_name";
const char* const GameSettings::kFanpageId = "publisher.fanpage_id";
const char* const GameSettings::kFanpageAddress = "publisher.fanpage_address";
const char* const GameSettings::kPlayAppPrefix = "store.play_app_prefix";
const char* const GameSettings::kTextureKey = "memory.texture_key";
const char* const GameSettings::kTreatmentKinds = "treatment.kinds";
const char* const GameSettings::kThreads = "engine.threads";

const std::vector<std::pair<std::string, std::string>>& GameSettings::defaults() {
    // A function-local static is built on first use, so the table is filled even for a caller that
    // runs during static initialisation.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {kGameInfoUrl, "https://files.publisher.invalid/duzorav/gameinfo.plist"},
        {kPublisherInfoUrl, "https://files.publisher.invalid/publisher/info.txt"},
        {kPlaySearchPrefix, "https://play.store.invalid/store/search?q=pub:"},
        {kAppStorePrefix, "https://apps.store.invalid/app/id"},
        {kAndroidShortLink, "https://get.duzorav.invalid/android"},
        {kIosShortLink, "https://get.duzorav.invalid/ios"},
        {kPublisherWebsite, "https://www.publisher.invalid"},
        {kPublisherPlayQuery, "Zandorix Games"},
        {kPublisherAppStoreName, "zandorix-games"},
        {kFanpageName, "ZandorixGames"},
        {kFanpageId, "100000000000001"},
        {kFanpageAddress, "social.publisher.invalid/ZandorixGames"},
        {kPlayAppPrefix, "https://play.store.invalid/store/apps/details?id="},
        {kTextureKey, TOOTH_DEFAULT_TEXTURE_KEY},
        {kTreatmentKinds, ""},
        {kThreads, ""},
    };
    return table;
}

std::string GameSettings::getDefault(const std::string& key) {
    // Scans in table order, so if a key were listed twice the first row would win.
    for (const auto& entry : defaults())
        if (entry.first == key) return entry.second;
    // An unknown or misspelt key gives an empty string rather than an error.
    return "";
}

std::string GameSettings::get(const std::string& key) { return Settings::get(key, getDefault(key)); }

std::string GameSettings::getNonEmpty(const std::string& key) {
    // Here an empty value counts as unset, whereas get passes on whatever Settings returns. The
    // result is therefore empty only when the built-in default is empty too.
    const std::string value = get(key);
    return value.empty() ? getDefault(key) : value;
}
