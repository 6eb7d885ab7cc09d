/*
 * Drives the more-games panel from its list file through to taps on stage. The panel tests write a
 * plist of apps into the writable folder, preset weights in UserDefault, create the panel, and
 * then compare its entries and pages, the stored weights and the log. The list and the presets
 * must be in place before the panel is created, because the entries are read back straight after
 * that. Weights and tap counters live in UserDefault, so a second panel continues where the first
 * one stopped. Two further tests check the name and link filters alone, without a stage.
 */
#include <limits>
#include <string>
#include <vector>

#include "base/Trace.h"
#include "core/events/EventDispatcher.h"
#include "data/Constants.h"
#include "frontend/MoreGamePanel.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/GameSettings.h"
#include "tests/support/FrontendTest.h"
#include "ui/Button.h"
#include "ui/RadioButton.h"

using namespace engine;

namespace {

// Built from the configured prefix, so the tests follow that setting. An empty id gives the bare
// prefix, which the link test expects to be refused.
std::string storeLink(const std::string& id) { return GameSettings::getDefault(GameSettings::kPlayAppPrefix) + id; }

}  // namespace

TEST(MoreGamePanelListCheckTest, NamesArePlainWordsThatAreNoKeyOfTheGame) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // An app's name is itself the UserDefault key its weight is stored under. An entry called
    // ENABLE_SOUND would therefore write a number over that setting, which is why well-formed
    // names are refused too when the game uses them as keys.
    const Case cases[] = {
        {"BubbleShooter", true}, {"Pet_Salon2", true}, {"", false}, {"../Spine/x", false},
        {"a/b", false}, {"two words", false}, {"caf\xC3\xA9", false}, {"x%s", false},
        {"ENABLE_SOUND", false}, {"LANGUAGE", false}, {"GMPlayPubKey", false}, {"LIMIT_ADS", false},
        {"CLICK_MENU_BubbleShooter", false},        // another entry's tap counter
        {"HENRY", false}, {"HENRY_STAMP", false},   // a character's progress keys
        {"mint_fresh", false}, {"glue3_glue_bandteeth", false},  // unlock keys
    };
    for (const Case& c : cases) EXPECT_EQ(MoreGamePanel::isAcceptedName(c.name), c.accepted) << c.name;
}

TEST(MoreGamePanelListCheckTest, LinksAreStoreLinksOfOurFormOrPlainApplicationIds) {
    struct Case {
        std::string link;
        bool accepted;
    };
    // An accepted id has at least two words joined by single dots, and no word starts with a
    // digit. Behind the store prefix the whole rest must be such an id, so one extra parameter is
    // enough to refuse the link.
    const Case cases[] = {
        {storeLink("com.zandorix.bubble"), true},
        {"com.zandorix.bubble", true},
        {"com.zandorix.pet_salon2", true},
        {"", false},
        {"bubble", false},  // one word is no application id
        {"com..bubble", false},
        {"com.2bubble", false},
        {"com.zandorix.bubble/", false},
        {storeLink(""), false},
        {storeLink("com.zandorix.bubble&referrer=x"), false},
        {"https://elsewhere.invalid/com.zandorix.bubble", false},
        {"javascript:alert(1)", false},
        {"file:///data/local/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MoreGamePanel::isAcceptedLink(c.link), c.accepted) << c.link;
}

class MoreGamePanelTest : public FrontendTest {
protected:
    struct App {
        std::string name;
        int weigh;
        std::string link;
    };

    void SetUp() override {
        FrontendTest::SetUp();
        for (const char* picture : {"ourgame_next.png", "ourgame_back.png", "moregamex.png"})
            writePicture(std::string("teethgameasset/") + picture, 60, 60);
        writePicture("teethgameasset/moregameIcon.png", 150, 150);
    }

    // The list as the asset update leaves it in the writable folder; keys
    // given explicitly, or "0", "1", ... in order.
    void writeList(const std::vector<App>& apps, std::vector<std::string> keys = {}) const {
        std::string entries;
        // Keys are taken by position and fall back to the index once the given ones run out.
        for (size_t i = 0; i < apps.size(); ++i) {
            const App& app = apps[i];
            const std::string key = i < keys.size() ? keys[i] : std::to_string(i);
            // Values go into the XML unescaped, so a name or link containing & or < would break
            // the plist. URL and LINK_IOS are filler; the tests vary only LINK_ANDROID.
            entries += "<key>" + key + "</key><dict><key>NAME</key><string>" + app.name +
                       "</string><key>WEIGH</key><integer>" + std::to_string(app.weigh) +
                       "</integer><key>URL</key><string>https://apps.invalid/" + app.name +
                       "</string><key>LINK_ANDROID</key><string>" + app.link +
                       "</string><key>LINK_IOS</key><string>id1</string></dict>";
        }
        writable.write(MoreGamePanel::kListFile, plistDocument("<dict>" + entries + "</dict>"));
    }

    // Gives an entry whose link passes the filter, so whether it is listed depends on the name,
    // the weight and the installed state.
    static App app(const std::string& name, int weigh) { return {name, weigh, storeLink("com.zandorix." + name)}; }

    static std::vector<std::string> names(const std::vector<ICON>& entries) {
        std::vector<std::string> out;
        for (const ICON& e : entries) out.push_back(e.name);
        return out;
    }

    // Looks only at the direct children of the page and takes the first radio button; null means
    // the page has none.
    static RadioButton* tapAreaOf(MoreGamePanel* panel, long page) {
        for (Node* child : panel->getPageView()->getItem(page)->getChildren())
            if (auto* area = dynamic_cast<RadioButton*>(child)) return area;
        return nullptr;
    }

    // A panel on stage with its origin in the middle of the window.
    MoreGamePanel* stagedPanel() {
        MoreGamePanel* panel = MoreGamePanel::create();
        // Half of the 750 by 1334 window. The tests write their tap points as offsets from here,
        // so moving the panel means moving the taps too.
        panel->setPosition(375, 667);
        stage(panel);
        return panel;
    }

    // Touch down and touch up each get a frame of their own, so the panel sees a press and then a
    // release.
    static void tapAt(const Vec2& point) {
        Director::getInstance()->getInputQueue()->touchDown(1, point);
        runFrames(1);
        Director::getInstance()->getInputQueue()->touchUp(1, point);
        runFrames(1);
    }

    // The default of -1 tells "nothing stored" apart from a stored weight of 0, a value the panel
    // does write.
    static int stored(const std::string& key) { return UserDefault::getInstance()->getIntegerForKey(key, -1); }
};

TEST_F(MoreGamePanelTest, PagesShowTheFiveHeaviestAppsHighestFirst) {
    writeList({app("A", 10), app("B", 80), app("C", 30), app("D", 70), app("E", 20), app("F", 60), app("G", 50),
               app("H", 40)});
    UserDefault::getInstance()->setIntegerForKey("D", 5);  // a stored weight wins over the listed one
    MoreGamePanel* panel = MoreGamePanel::create();
    // With D at its stored 5 instead of the listed 70 the order is B 80, F 60, G 50, H 40, C 30, E
    // 20, A 10, D 5. All eight stay in the entries, but only the first five get a page.
    EXPECT_EQ(names(panel->getEntries()), (std::vector<std::string>{"B", "F", "G", "H", "C", "E", "A", "D"}));
    EXPECT_EQ(panel->getPageCount(), 5);
    ASSERT_EQ(panel->getPageView()->getPageCount(), 5);
    for (long page = 0; page < 5; ++page) {
        ASSERT_NE(tapAreaOf(panel, page), nullptr);
        // Page n must belong to entry n, since the tests pick the tap area by page and then look
        // at the weight stored under that entry's name.
        EXPECT_EQ(tapAreaOf(panel, page)->getName(), panel->getEntries()[static_cast<size_t>(page)].name);
        EXPECT_NE(panel->getPageView()->getItem(page)->getChildByName("saGame"), nullptr);
    }
    EXPECT_EQ(stored("B"), 80) << "the listed weight is stored when none is";
    EXPECT_EQ(stored("D"), 5);
    EXPECT_TRUE(logged("load icon: B with weigh:80"));
}

TEST_F(MoreGamePanelTest, InstalledAndUncheckedEntriesAreLeftOut) {
    // Each entry tests one reason for being left out: the first is installed, the second has a bad
    // name, the third a foreign link, the fourth a name that is a settings key. OutOfRange has a
    // good name and link but sits under key 9 in a list of six, and must not appear either.
    writeList({app("Installed", 90), {"../Spine/evil", 80, storeLink("com.zandorix.evil")},
               {"Elsewhere", 70, "https://elsewhere.invalid/app"}, {"LIMIT_ADS", 60, "com.zandorix.limit"},
               app("Shown", 10), app("OutOfRange", 50)},
              {"0", "1", "2", "3", "4", "9"});
    // The installed state is registered under the full store link, not under the app's name or its
    // bare id.
    HostState::setAppInstalled(storeLink("com.zandorix.Installed"), true);
    UserDefault::getInstance()->setIntegerForKey("CLICK_MENU_Installed", 3);
    // The install event is sent while the panel is being created, so analytics has to be started
    // before that.
    AnalyticsPlugin::init();
    std::vector<std::string> installs;
    Trace::setListener([&installs](const std::string& line) {
        if (line.find("_MGInstall_") != std::string::npos) installs.push_back(line);
    });
    MoreGamePanel* panel = MoreGamePanel::create();
    // The listener holds a reference to the local vector. It is removed before the ASSERT below,
    // which can leave the test early.
    Trace::setListener(nullptr);
    // Tapped three times before it was installed: that is logged once.
    ASSERT_EQ(installs.size(), 1u);
    // The number at the end of the event name is the tap counter preset above, here 3.
    EXPECT_NE(installs[0].find("\"name\":\"Installed_MGInstall_3\""), std::string::npos) << installs[0];
    EXPECT_EQ(names(panel->getEntries()), (std::vector<std::string>{"Shown"}));
    EXPECT_EQ(panel->getPageCount(), 1);
    EXPECT_TRUE(logged("more game entry 1 skipped"));
    EXPECT_TRUE(logged("more game entry 2 skipped"));
    EXPECT_TRUE(logged("more game entry 3 skipped"));
    EXPECT_EQ(stored("LIMIT_ADS"), -1) << "a refused name writes no weight";
    EXPECT_TRUE(logged("load icon: Installed with weigh:90")) << "an installed app is read, then left out";
}

TEST_F(MoreGamePanelTest, ShownPagesLoseOneStepAndATapTenSteps) {
    writeList({app("A", 100), app("B", 50), app("C", 30)});
    MoreGamePanel* panel = stagedPanel();
    int clicks = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(EVENT_MORE_GAME_CLICK,
                                                                          [&clicks](EventCustom*) { ++clicks; });
    // Long enough for one automatic page turn, from A to B.
    runSeconds(10.5f);
    EXPECT_EQ(panel->getCurrentPage(), 1);
    EXPECT_TRUE(logged("page = 1"));
    EXPECT_TRUE(logged("HandleClickGame CALLED - GAME IS SHOWING : B"));
    // Being shown costs one step of 2, so 50 becomes 48.
    EXPECT_EQ(stored("B"), 48);

    panel->onChangedRadioButtonSelect(tapAreaOf(panel, 1));
    EXPECT_EQ(clicks, 1);
    // A tap costs ten steps, 20 in all: 48 becomes 28.
    EXPECT_EQ(stored("B"), 28);
    EXPECT_EQ(stored("CLICK_MENU_B"), 1);

    // Two more turns: first to C, 30 to 28, then round to A, 100 to 98. A lost nothing for being
    // the page the panel opened on, otherwise it would stand at 96 here.
    runSeconds(20);
    EXPECT_EQ(panel->getCurrentPage(), 0) << "from the last page the turn goes back to the first";
    EXPECT_EQ(stored("A"), 98);
    EXPECT_EQ(stored("C"), 28);
}

TEST_F(MoreGamePanelTest, WeightsStopAtZeroAndAWeightRunOutIsRefilledNextTime) {
    writeList({app("A", 100), app("B", 1)});
    MoreGamePanel* panel = stagedPanel();
    tapAt(Vec2(375 - 220, 667));  // back from the first page: the last
    runSeconds(0.5f);
    EXPECT_EQ(panel->getCurrentPage(), 1);
    // One step of 2 from a weight of 1 would give -1; the stored value stops at 0.
    EXPECT_EQ(stored("B"), 0);
    panel->onChangedRadioButtonSelect(tapAreaOf(panel, 1));
    EXPECT_EQ(stored("B"), 0);
    // The first panel logged the same line for B. Clearing the log makes sure that the match below
    // comes from the second panel.
    log.clear();
    MoreGamePanel::create();
    EXPECT_TRUE(logged("load icon: B with weigh:1"));
    // A stored 0 counts as run out, so the listed weight of 1 is taken and stored again. Without
    // this an app worn down to 0 would stay at the end of the order for good.
    EXPECT_EQ(stored("B"), 1);
}

TEST_F(MoreGamePanelTest, WeightsAndTapsAtTheLimitsOfAnIntNeitherWrapNorOverflow) {
    const int smallest = std::numeric_limits<int>::min(), largest = std::numeric_limits<int>::max();
    writeList({app("A", smallest), app("B", 50)});
    // The weight is preset to the smallest int and the counter to the largest, where subtracting a
    // step or adding a tap would overflow a signed int.
    UserDefault::getInstance()->setIntegerForKey("B", smallest);
    UserDefault::getInstance()->setIntegerForKey("CLICK_MENU_A", largest);
    MoreGamePanel* panel = stagedPanel();
    for (const ICON& entry : panel->getEntries()) EXPECT_GE(entry.weight, 0) << entry.name;
    EXPECT_EQ(stored("B"), 50) << "a stored weight below 0 reads as none set";
    // B has 50 and A has 0, so A is the second page.
    panel->onChangedRadioButtonSelect(tapAreaOf(panel, 1));  // A, listed below 0: weight 0
    EXPECT_EQ(stored("A"), 0);
    // The counter stays at the largest int instead of wrapping to a negative number.
    EXPECT_EQ(stored("CLICK_MENU_A"), largest);
    // Written after the panel was built, so the check at creation cannot have corrected it. The
    // page turn itself must cope with a stored value below 0.
    UserDefault::getInstance()->setIntegerForKey("A", smallest);
    runSeconds(10.5f);  // the page turn lowers A again
    EXPECT_EQ(stored("A"), 0);
}

// No list file is written here. Back from the first page normally goes to the last one, which with
// no pages would be index -1, so a turn has to stop before it picks a page.
TEST_F(MoreGamePanelTest, WithoutEntriesEveryTurnIsANoOp) {
    MoreGamePanel* panel = stagedPanel();
    EXPECT_EQ(panel->getPageCount(), 0);
    tapAt(Vec2(375 + 220, 667));  // next
    tapAt(Vec2(375 - 220, 667));  // back
    runSeconds(10.5f);
    EXPECT_TRUE(logged("NEXT"));
    EXPECT_TRUE(logged("BACK"));
    EXPECT_EQ(panel->getCurrentPage(), 0);
    // The buttons do react, as the log shows, but no page is announced.
    EXPECT_FALSE(logged("page = "));
}

TEST_F(MoreGamePanelTest, ButtonsClickOnlyWhileEffectsAreOn) {
    std::vector<std::string> clicks;
    Trace::setListener([&clicks](const std::string& line) {
        if (line.find("\"playEffect\"") != std::string::npos && line.find("Music/click.mp3") != std::string::npos)
            clicks.push_back(line);
    });
    stagedPanel();
    tapAt(Vec2(375 + 220, 667));
    EXPECT_EQ(clicks.size(), 1u);
    // Changed while the panel is already on stage, so the setting has to be read at each tap and
    // not once at creation.
    Lib::enable_sound = false;
    tapAt(Vec2(375 - 220, 667));
    // Proves that the second tap reached its button, so the unchanged click count below is due to
    // the setting and not to a missed tap.
    EXPECT_TRUE(logged("BACK"));
    EXPECT_EQ(clicks.size(), 1u);
    // The listener refers to the local vector and must be gone before the test returns.
    Trace::setListener(nullptr);
}

TEST_F(MoreGamePanelTest, CloseFoldsThePanelUntilTheMoreGamesButtonOpensIt) {
    writeList({app("A", 100), app("B", 50)});
    // Written only here, because this is the test that taps the more-games button.
    writePicture("teethgameasset/ourgame.png", 300, 150);
    MoreGamePanel* panel = stagedPanel();
    tapAt(Vec2(375 + 200, 667 + 90));  // close
    EXPECT_FALSE(panel->isPanelEnabled());
    EXPECT_FALSE(panel->getPageView()->isVisible());
    // Gives the fade-out time to finish, so the next tap meets buttons that are fully faded.
    runSeconds(0.5f);
    log.clear();
    tapAt(Vec2(375 + 220, 667));  // next, faded out: nothing
    EXPECT_FALSE(logged("NEXT"));
    EXPECT_EQ(panel->getCurrentPage(), 0);

    tapAt(Vec2(375, 667));  // the more-games button
    EXPECT_TRUE(panel->isPanelEnabled());
    EXPECT_TRUE(panel->getPageView()->isVisible());
    // Next at once, while the buttons still fade in: it ends up whole.
    tapAt(Vec2(375 + 220, 667));
    EXPECT_TRUE(logged("NEXT"));
    EXPECT_EQ(panel->getCurrentPage(), 1);
    runSeconds(0.7f);
    // The tap came during the fade-in. Full opacity shows that the button's reaction to it did not
    // leave the fade stuck halfway.
    EXPECT_EQ(panel->getChildByName("spNext")->getOpacity(), 255);
    // The faded-out more-games button no longer covers the app in the middle.
    int clicks = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(EVENT_MORE_GAME_CLICK,
                                                                          [&clicks](EventCustom*) { ++clicks; });
    // Only about two seconds have passed since the panel was staged, too few for an automatic
    // turn, so B is still the page being tapped.
    runSeconds(0.5f);
    tapAt(Vec2(375, 667));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logged("HandleClickGame CALLED - CLICKED GAME : B"));
}
