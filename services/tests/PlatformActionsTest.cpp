/*
 * Checks what the manager sends out of the program when the game asks it to log, share, save a
 * picture, open a page or look for an installed app. Each test calls the manager directly, then
 * reads the trace for Java calls and analytics events, or the device's list of opened addresses.
 * The host state decides whether it is online, and the store supplies the publisher texts. No
 * frames are run here, so the manager's clocks move just where a test calls update().
 */
#include <string>
#include <vector>

#include "ManagerTestSupport.h"
#include "services/GameSettings.h"

using namespace engine;

class PlatformActionsTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        m = manager();
        // Drops the first-run store writes, which building the manager has just traced.
        clearRecords();
    }
    void TearDown() override {
        m.reset();
        ManagerTest::TearDown();
    }
    // "method args" of every Java call but the online test.
    std::vector<std::string> javaCalls() const {
        std::vector<std::string> calls;
        for (const std::string& line : traceLines) {
            rapidjson::Document d;
            d.Parse(line.c_str());
            if (d.HasParseError() || std::string(d["kind"].GetString()) != "bridge") continue;
            std::string call = d["method"].GetString();
            // The online test goes over the same bridge before a log call, so it would turn up
            // among the calls a test compares.
            if (call == "isConnected") continue;
            // GetString() needs a string, so the bridge's arguments must all be traced as text; a
            // call with two of them reads "saveToAlbum [duzorav.jpg] [MivoDuzorav]".
            for (const auto& arg : d["args"].GetArray()) call += std::string(" [") + arg.GetString() + "]";
            calls.push_back(call);
        }
        return calls;
    }
    // "name param value" of every event the sink got.
    std::vector<std::string> sunk() const {
        std::vector<std::string> names = traced("analytics", "name"), params = traced("analytics", "param"),
                                 values = traced("analytics", "value"), lines;
        for (size_t i = 0; i < names.size(); ++i) lines.push_back(names[i] + " " + params[i] + " " + values[i]);
        return lines;
    }

    std::unique_ptr<FreshManager> m;
};

TEST_F(PlatformActionsTest, AnalyticsReachTheSinkOnlyOnlineAndAnEmptyParameterBecomesTheBrandWord) {
    m->setLogEvent("PaintTeeth_next_btn_click", "", "");
    m->setLogEvent("moreGameAND", "moregame", "");
    m->setCurrentScreen("Home_scene", "Home_scene");
    // With no parameter both texts become the brand word; with one given, the empty value stays
    // empty, which leaves the space at the end of the second line.
    EXPECT_EQ(sunk(), (std::vector<std::string>{"PaintTeeth_next_btn_click Mivo Mivo", "moreGameAND moregame "}));
    EXPECT_EQ(traced("screen", "name"), std::vector<std::string>{"Home_scene"});
    EXPECT_EQ(traced("bridge", "method").size(), 3u) << "one online test per call";

    HostState::setOnline(false);
    clearRecords();
    m->setLogEvent("PaintTeeth_next_btn_click", "", "");
    m->setCurrentScreen("Home_scene", "Home_scene");
    EXPECT_TRUE(traced("analytics", "name").empty());
    EXPECT_TRUE(traced("screen", "name").empty());
    // Offline the manager still asks once per call, and then sends nothing on.
    EXPECT_EQ(traced("bridge", "method").size(), 2u);
}

TEST_F(PlatformActionsTest, ShareSendsTheTextAndSharesTheThreeSecondWindowWithAlbumSaving) {
    m->shareSocial("L0");  // the first 3 s after launch
    EXPECT_TRUE(javaCalls().empty());

    m->update(3.0f);  // not more than 3 s yet
    m->shareSocial("L1");
    EXPECT_TRUE(javaCalls().empty());

    // A dropped call does not restart the clock: 3.0 + 0.2 gives 3.2 s, more than 3, although L1
    // was turned away at 3.0.
    m->update(0.2f);
    m->shareSocial("https://get.duzorav.invalid/android");
    EXPECT_FALSE(m->saveToAlbum("duzorav.png", "MivoDuzorav"));  // right after a share: dropped
    m->shareSocial("L2");
    EXPECT_EQ(javaCalls(), std::vector<std::string>{
                               "AndroidShareText [Share via] [Download Duzorav Game: https://get.duzorav.invalid/android]"});

    // The share set the clock back to zero, so another 3.2 s are needed before the save may pass.
    m->update(3.2f);
    EXPECT_TRUE(m->saveToAlbum("duzorav.jpg", "MivoDuzorav"));
    m->shareSocial("L3");  // right after a save: dropped
    EXPECT_EQ(javaCalls().back(), "saveToAlbum [duzorav.jpg] [MivoDuzorav]");
    EXPECT_EQ(javaCalls().size(), 2u);
}

TEST_F(PlatformActionsTest, TheStoredParentGateActionRunsOnEveryRunUntilReplaced) {
    m->setActionAfterParentGate(GameManager::kActionOpenStoreLink, "store://app.one", "ios-one");
    m->runActionAfterParentGate();
    m->runActionAfterParentGate();
    // Running does not use up the stored action, and of the two links the Java side gets the
    // first.
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"openAppOnStore [store://app.one]", "openAppOnStore [store://app.one]"}));
    EXPECT_EQ(sunk(), (std::vector<std::string>{"moreGameAND moregame store://app.one",
                                                "moreGameAND moregame store://app.one"}));

    clearRecords();
    Settings::set(GameSettings::kAndroidShortLink, "https://short.example.invalid/a");
    // No update() has run, so the clock stands at zero, where shareSocial() would drop the call;
    // the link comes from the settings, not from the arguments.
    m->setActionAfterParentGate(GameManager::kActionShareApp, "", "");
    m->runActionAfterParentGate();  // no debounce on this road
    EXPECT_EQ(javaCalls(), std::vector<std::string>{
                               "AndroidShareText [Share via] [Download Duzorav Game: https://short.example.invalid/a]"});

    clearRecords();
    // A number with no action behind it replaces the share, so nothing of the earlier action may
    // run.
    m->setActionAfterParentGate(7, "x", "y");
    m->runActionAfterParentGate();
    EXPECT_TRUE(javaCalls().empty());
    EXPECT_TRUE(Device::getOpenedURLs().empty());
}

TEST_F(PlatformActionsTest, StorePagesAndTheSocialPageUseTheSettingsAndStoredPublisherTexts) {
    UserDefault* store = UserDefault::getInstance();
    // Written after the manager was built, so the checks hold only if it reads the store when a
    // page is opened.
    store->setStringForKey("GMPlayPubKey", "Zandorix & Co");
    store->setStringForKey("fanpageNameKey", "Zandorix Page");
    store->setStringForKey("fanpageIDKey", "777");
    m->openMoreGame();
    m->openAppOnAppStore("unused", "123/../456");
    m->openWebsite();
    m->openFanpage();
    EXPECT_EQ(Device::getOpenedURLs(),
              (std::vector<std::string>{"https://play.store.invalid/store/search?q=pub:Zandorix%20%26%20Co",
                                        "https://apps.store.invalid/app/id123%2F..%2F456",
                                        "https://www.publisher.invalid"}));
    EXPECT_EQ(javaCalls(), std::vector<std::string>{"openFacebookPage [Zandorix Page] [777]"});
    // The event keeps the id as given, while the opened address has each slash as %2F and so keeps
    // the id in one path segment.
    EXPECT_EQ(sunk(), std::vector<std::string>{"moreGameIOS moregame 123/../456"});
}

TEST_F(PlatformActionsTest, InstalledTestAsksTheJavaSideWithTheAndroidLink) {
    HostState::setAppInstalled("store://installed", true);
    EXPECT_TRUE(m->checkAppIstalled("store://installed", "ios://whatever"));
    EXPECT_FALSE(m->checkAppIstalled("ios://whatever", "store://installed"));
}

TEST_F(PlatformActionsTest, CrossPromotionCountsTapsUntilTheInstallIsSeenOnce) {
    m->setLogAddMoreGame("Bubble", false);
    for (int i = 0; i < 3; ++i) m->setLogClickMoreGame("Bubble", false);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("CLICK_MENU_Bubble"), 3);
    // The install event carries the tap count, 3, and clears it; with no taps left the second call
    // logs nothing.
    m->setLogInstallMoreGame("Bubble", false);
    m->setLogInstallMoreGame("Bubble", false);
    m->setLogClickMoreGame("Other", true);
    EXPECT_EQ(sunk(), (std::vector<std::string>{"Bubble_MGSHOW Bubble_MGSHOW Bubble_MGSHOW",
                                                "Bubble_MGClick Bubble_MGClick Bubble_MGClick",
                                                "Bubble_MGClick Bubble_MGClick Bubble_MGClick",
                                                "Bubble_MGClick Bubble_MGClick Bubble_MGClick",
                                                "Bubble_MGInstall_3 Mivo Mivo",
                                                "Other_MGClick_MENU Other_MGClick_MENU Other_MGClick_MENU"}));
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("CLICK_MENU_Bubble"), 0);
}

TEST_F(PlatformActionsTest, PlugInsAreSetUpOnceAndTheWrapperBecomesTheAdsListener) {
    // Cleared so that the wrapper found below can only have been set by initFirebase().
    AdsPlugin::setListener(nullptr);
    m->initFirebase();
    EXPECT_EQ(AdsPlugin::getListener(), MivoAds::getInstance());
    AdsPlugin::setListener(nullptr);
    m->initFirebase();
    EXPECT_EQ(AdsPlugin::getListener(), nullptr) << "a second call does nothing";
}
