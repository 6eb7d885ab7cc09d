#pragma once

#include <string>

#include "core/scene/Sprite.h"

class MivoAds;
class MivoAnalytics;

// What runActionAfterParentGate does (see GameManager's constants).
using ActionAfterOkParentGate = int;

// The platform-facing half of the services manager: analytics through the
// online gate, the ads road, and the store, share, album and social-page
// actions. Never used on its own: the game always goes through
// MivoManager::getInstance(). A sprite only for the engine's shared
// dispatcher and per-frame hook; it is never added to a scene.
// Main thread only.
class GameManager : public engine::Sprite {
public:
    static constexpr ActionAfterOkParentGate kActionOpenStoreLink = 0;
    static constexpr ActionAfterOkParentGate kActionOpenMoreGame = 1;
    static constexpr ActionAfterOkParentGate kActionShareApp = 2;

    // The next reward unlocks a treatment tool (true) or a picker item.
    static bool is_show_ads_unlock_tool;
    static bool _is_setup_ios;

    void update(float dt) override;
    virtual bool checkAppIstalled(const std::string& androidLink, const std::string& iosLink);
    virtual void showAppTrackingTransparencey();

    // --- analytics: nothing is sent while offline ---
    // An empty parameter sends "Mivo" as parameter and value.
    void setLogEvent(const std::string& name, const std::string& param, const std::string& value);
    void setCurrentScreen(const std::string& screen, const std::string& screenClass);
    // Once: the ads wrapper (as the plug-in's listener) and the analytics sink.
    void initFirebase();
    void setUpIOS();
    // Asks the Java side on every call.
    bool isConnectedInternet();

    // --- ads ---
    bool isInterstitalAvailable();
    // Shows an interstitial when online and one is available; otherwise the
    // interstitial event (payload "0") is dispatched before this returns.
    void showInterstial(const std::string& placement);
    // False (and the rewarded event with "0" dispatched) when no video shows.
    bool showRewardedVideo();
    bool showAdsToUnlockItem();
    bool showAdsToUnlockTool();

    // --- platform actions ---
    void openMoreGame();
    void openAppOnPlayStore(const std::string& link, const std::string& other);
    void openAppOnAppStore(const std::string& other, const std::string& appId);
    // No debounce here: MivoManager adds it.
    void shareSocial(const std::string& link);
    void saveToAlbum(const std::string& file, const std::string& album);
    void openFanpage();

    void setActionAfterParentGate(ActionAfterOkParentGate action, const std::string& link,
                                  const std::string& secondLink);
    void runActionAfterParentGate();
    ActionAfterOkParentGate getActionAfterParentGate() const { return parent_gate_action_; }

    void setLogAddMoreGame(const std::string& id, bool fromMenu);
    void setLogClickMoreGame(const std::string& id, bool fromMenu);
    void setLogInstallMoreGame(const std::string& id, bool fromMenu);

    static std::string shareText(const std::string& link);

protected:
    GameManager();
    ~GameManager() override;

    std::string store_search_prefix_;
    std::string parent_gate_second_link_;
    std::string parent_gate_link_;
    ActionAfterOkParentGate parent_gate_action_ = kActionOpenStoreLink;
    bool plugins_initialised_ = false;
    MivoAds* ads_ = nullptr;
    MivoAnalytics* analytics_ = nullptr;
};
