/*
 * Sends analytics and ad requests through a connection check and passes store, share and album
 * actions to the platform. An ad request either goes to MivoAds or is answered at once by the
 * matching event with payload "0", so a scene waiting for that event can carry on. Actions behind
 * the parent gate take two steps: one call stores the action and its links, a later one runs it.
 */
#include "services/GameManager.h"

#include "data/Constants.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AdsEvents.h"
#include "services/GameSettings.h"
#include "services/GameUtils.h"
#include "services/MivoAds.h"
#include "services/MivoAnalytics.h"
#include "services/PlatformBridge.h"
#include "services/StoredCount.h"

using namespace engine;

namespace {

const char* const kBrandWord = "Mivo";

// The first two and every tenth are worth an event of their own.
bool isMilestone(int count) { return count <= 2 || count % 10 == 0; }

int bumpCounter(const std::string& key) { return StoredCount::increment(key); }

}  // namespace

// Set by the showAdsToUnlock methods before the request and read by AdsScene when the reward
// arrives, because the payload does not say what was to be unlocked.
bool GameManager::is_show_ads_unlock_tool = false;
bool GameManager::_is_setup_ios = false;

// Read once here, so openMoreGame keeps this prefix for the life of the object, while the app
// store prefix is read on each use.
GameManager::GameManager() : store_search_prefix_(GameSettings::get(GameSettings::kPlaySearchPrefix)) {}

GameManager::~GameManager() = default;

void GameManager::update(float /*dt*/) {}

bool GameManager::checkAppIstalled(const std::string& androidLink, const std::string& /*iosLink*/) {
    return PlatformBridge::CheckAppIstalled(androidLink);
}

void GameManager::showAppTrackingTransparencey() { PlatformBridge::ATTInfoUpdate(); }

// --- analytics ---

void GameManager::setLogEvent(const std::string& name, const std::string& param, const std::string& value) {
    // Offline events are dropped, not queued for later.
    if (!isConnectedInternet()) return;
    if (param.empty()) {
        MivoAnalytics::getInstance()->setLogEvent(name, kBrandWord, kBrandWord);
    } else {
        MivoAnalytics::getInstance()->setLogEvent(name, param, value);
    }
}

void GameManager::setCurrentScreen(const std::string& screen, const std::string& screenClass) {
    if (isConnectedInternet()) MivoAnalytics::getInstance()->setCurrentScreen(screen, screenClass);
}

void GameManager::initFirebase() {
    if (plugins_initialised_) return;
    // Set before the calls, so a nested call returns at once. The ad and logging methods fetch the
    // singletons themselves and do not depend on the pointers stored below.
    plugins_initialised_ = true;
    ads_ = MivoAds::getInstance();
    ads_->initAds();
    analytics_ = MivoAnalytics::getInstance();
    analytics_->initAnalytics();
}

void GameManager::setUpIOS() {
    // This flag is static and so holds for the whole process, while plugins_initialised_ belongs
    // to the object.
    if (_is_setup_ios) return;
    _is_setup_ios = true;
    showAppTrackingTransparencey();
}

bool GameManager::isConnectedInternet() { return PlatformBridge::checkInternet(); }

// --- ads ---

bool GameManager::isInterstitalAvailable() { return MivoAds::getInstance()->getInterstitalAvailable(); }

void GameManager::showInterstial(const std::string& placement) {
    // Kept in a local so that the ad test and the no-ads log use the same answer; setLogEvent
    // still asks again for each event.
    const bool online = isConnectedInternet();
    if (online && MivoAds::getInstance()->getInterstitalAvailable()) {
        const int shown = bumpCounter("GMADSShowNumber");
        // A count of 10 logs show_ads_inter_at_10 and then the plain event; a count of 11 logs
        // just the plain one.
        if (isMilestone(shown)) setLogEvent("show_ads_inter_at_" + std::to_string(shown), "", "");
        setLogEvent("show_ads_inter", "", "");
        MivoAds::getInstance()->showInterstitial();
        // The placement serves as an event name of its own and is logged only on the path that
        // shows an ad.
        setLogEvent(placement, "", "");
        return;
    }
    if (online) setLogEvent("show_ads_error_no_ads", "", "");
    AdsEvents::dispatch(EVENT_ADMOB_INTERSTITIAL, "0");
}

bool GameManager::showRewardedVideo() {
    if (isConnectedInternet() && MivoAds::getInstance()->getRewardedVideoAvailable()) {
        const int shown = bumpCounter("GMADSRewardShowNumber");
        if (isMilestone(shown)) setLogEvent("show_ads_reward_at_" + std::to_string(shown), "", "");
        setLogEvent("show_ads_reward", "", "");
        MivoAds::getInstance()->showRewardedVideo();
        return true;
    }
    // Dispatch is synchronous, so the listeners have already run when the caller sees false.
    AdsEvents::dispatch(EVENT_ADMOB_REWARDED_VIDEO, "0");
    return false;
}

bool GameManager::showAdsToUnlockItem() {
    is_show_ads_unlock_tool = false;
    return showRewardedVideo();
}

bool GameManager::showAdsToUnlockTool() {
    is_show_ads_unlock_tool = true;
    return showRewardedVideo();
}

// --- platform actions ---

void GameManager::openMoreGame() {
    const std::string query = UserDefault::getInstance()->getStringForKey("GMPlayPubKey");
    // Only the stored query is encoded; the prefix holds URL syntax that encoding would break.
    Device::openURL(store_search_prefix_ + GameUtils::percentEncode(query));
}

void GameManager::openAppOnPlayStore(const std::string& link, const std::string& /*other*/) {
    PlatformBridge::openAppOnStore(link);
    setLogEvent("moreGameAND", "moregame", link);
}

void GameManager::openAppOnAppStore(const std::string& /*other*/, const std::string& appId) {
    Device::openURL(GameSettings::get(GameSettings::kAppStorePrefix) + GameUtils::percentEncode(appId));
    setLogEvent("moreGameIOS", "moregame", appId);
}

std::string GameManager::shareText(const std::string& link) { return "Download Duzorav Game: " + link; }

void GameManager::shareSocial(const std::string& link) {
    PlatformBridge::AndroidShareText("Share via", shareText(link), "icon/Icon.png");
}

void GameManager::saveToAlbum(const std::string& file, const std::string& album) {
    PlatformBridge::saveToAlbum(file, album);
}

void GameManager::openFanpage() {
    UserDefault* store = UserDefault::getInstance();
    PlatformBridge::openFacebookPage(store->getStringForKey("fanpageNameKey"), store->getStringForKey("fanpageIDKey"));
}

void GameManager::setActionAfterParentGate(ActionAfterOkParentGate action, const std::string& link,
                                           const std::string& secondLink) {
    // A later call replaces the pending action. Running it does not clear it, so a second run
    // repeats it.
    parent_gate_action_ = action;
    parent_gate_link_ = link;
    parent_gate_second_link_ = secondLink;
}

void GameManager::runActionAfterParentGate() {
    switch (parent_gate_action_) {
        // shareSocial is not virtual and is bound to this class, so this path goes without the
        // debounce that MivoManager adds. Only the store-link action uses the stored links.
        case kActionShareApp: GameManager::shareSocial(GameSettings::get(GameSettings::kAndroidShortLink)); break;
        case kActionOpenMoreGame: openMoreGame(); break;
        case kActionOpenStoreLink: openAppOnPlayStore(parent_gate_link_, parent_gate_second_link_); break;
        default: break;
    }
}

// --- cross-promotion logging ---

void GameManager::setLogAddMoreGame(const std::string& id, bool fromMenu) {
    const std::string name = id + (fromMenu ? "_MGSHOW_MENU" : "_MGSHOW");
    setLogEvent(name, name, name);
}

void GameManager::setLogClickMoreGame(const std::string& id, bool fromMenu) {
    // Counts clicks from the menu and from elsewhere under one key, the one setLogInstallMoreGame
    // reads; the count rises even when the event is dropped offline.
    bumpCounter("CLICK_MENU_" + id);
    const std::string name = id + (fromMenu ? "_MGClick_MENU" : "_MGClick");
    setLogEvent(name, name, name);
}

void GameManager::setLogInstallMoreGame(const std::string& id, bool fromMenu) {
    UserDefault* store = UserDefault::getInstance();
    const std::string key = "CLICK_MENU_" + id;
    const int taps = StoredCount::read(key);
    // Without a recorded tap the install is not credited to the promotion.
    if (taps <= 0) return;
    // Resetting keeps the same taps from being reported twice. Three taps on "abc", reported from
    // the menu, give "abc_MGInstall_MENU_3".
    store->setIntegerForKey(key, 0);
    setLogEvent(id + (fromMenu ? "_MGInstall_MENU_" : "_MGInstall_") + std::to_string(taps), "", "");
}
