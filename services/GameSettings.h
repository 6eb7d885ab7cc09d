#pragma once

#include <string>
#include <utility>
#include <vector>

// The publisher's values the game needs (store links, social page, remote
// files). The defaults below are the committed settings of the game; the
// host's --setting KEY=VALUE overrides any of them. No default names a real
// host: they all live under the reserved ".invalid" domain.
class GameSettings {
public:
    static const char* const kGameInfoUrl;
    static const char* const kPublisherInfoUrl;
    static const char* const kPlaySearchPrefix;
    static const char* const kAppStorePrefix;
    static const char* const kAndroidShortLink;
    static const char* const kIosShortLink;
    static const char* const kPublisherWebsite;
    static const char* const kPublisherPlayQuery;
    static const char* const kPublisherAppStoreName;
    static const char* const kFanpageName;
    static const char* const kFanpageId;
    // The social page's address as the info popup shows it.
    static const char* const kFanpageAddress;
    // An app's Play Store page: this prefix followed by the app's id.
    static const char* const kPlayAppPrefix;
    // The 128-bit key of the memory game's encrypted sheet, 32 hex digits
    // (parts 0 to 3). Its default is the build's key file, the one the
    // resource generator seals the sheet with; a secret: never log it.
    static const char* const kTextureKey;
    // The treatment scene's problem kinds for scripted runs: a comma-separated
    // list ("5,15,2") taken in place of the draw; empty: the kinds are drawn.
    static const char* const kTreatmentKinds;
    // Threads the renderer and the screenshot encoder may use, the main
    // thread included: a count, 0 for automatic (the processors the process
    // may run on); empty: as the environment's TOOTH_THREADS says.
    static const char* const kThreads;

    // The host's value when it set one, else the committed default ("" for a
    // key that is not one of the above).
    static std::string get(const std::string& key);
    // As get, but an empty host value also gives the default.
    static std::string getNonEmpty(const std::string& key);
    static std::string getDefault(const std::string& key);

    // Every key with its committed default, in a fixed order.
    static const std::vector<std::pair<std::string, std::string>>& defaults();
};
