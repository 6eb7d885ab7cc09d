/*
 * Checks what a newly built manager writes to an empty store, which layout values it starts with,
 * and how those values appear in the state dump. The first-run tests build managers one after
 * another over the same store, so the second one shows whether the first left the store complete.
 * They judge this by the store's trace lines, which the fixture gathers, and by reading the keys
 * back. The last tests need no fixture: they check the text helpers and the default settings on
 * their own.
 */
#include <string>
#include <vector>

#include "ManagerTestSupport.h"
#include "hostapi/StateRegistry.h"
#include "services/GameSettings.h"
#include "services/GameUtils.h"
#include "services/MivoManagerStateProvider.h"

using namespace engine;

using ManagerFirstRunTest = ManagerTest;

TEST_F(ManagerFirstRunTest, AnEmptyStoreGetsTheSevenKeysInOrderAndOneFlushThenNeverAgain) {
    Settings::set(GameSettings::kFanpageId, "4242");
    auto first = manager();
    // Seven lines carry a key; the flush has none, so traced() gives "<absent>" for it, which also
    // shows that it came last.
    EXPECT_EQ(traced("store", "key"),
              (std::vector<std::string>{"GMSoundOn", "GMPlayPubKey", "GMAppstorePubKey", "fanpageNameKey",
                                        "fanpageIDKey", "usingFullMode", "GMUsingAdmobVideo", "<absent>"}));
    EXPECT_EQ(traced("store", "op").back(), "flush");
    UserDefault* store = UserDefault::getInstance();
    // The fallback given to each bool read is the opposite of what is expected, so a key that was
    // not stored fails the check.
    EXPECT_TRUE(store->getBoolForKey("GMSoundOn", false));
    EXPECT_EQ(store->getStringForKey("GMPlayPubKey"), GameSettings::getDefault(GameSettings::kPublisherPlayQuery));
    EXPECT_EQ(store->getStringForKey("fanpageIDKey"), "4242");
    EXPECT_FALSE(store->getBoolForKey("usingFullMode", true));
    EXPECT_TRUE(store->getBoolForKey("GMUsingAdmobVideo", false));

    traceLines.clear();
    store->setBoolForKey("GMSoundOn", false);  // the player's own choice since
    traceLines.clear();
    auto second = manager();
    EXPECT_TRUE(traced("store", "op").empty());
    EXPECT_FALSE(store->getBoolForKey("GMSoundOn", true));
}

TEST_F(ManagerFirstRunTest, AnEmptyPublisherQuerySettingStillStoresAQuerySoTheNextStartIsNoFirstRun) {
    Settings::set(GameSettings::kPublisherPlayQuery, "");
    auto first = manager();
    EXPECT_FALSE(UserDefault::getInstance()->getStringForKey("GMPlayPubKey").empty());
    traceLines.clear();
    auto second = manager();
    EXPECT_TRUE(traced("store", "op").empty());
}

TEST_F(ManagerFirstRunTest, StartsWithTheDefaultLayoutValuesAndFullContent) {
    auto m = manager();
    EXPECT_FLOAT_EQ(m->getScaleValue(), 1.0f);
    EXPECT_EQ(m->getGapValue(), 10);
    EXPECT_EQ(m->getBtnHValue(), 90);
    EXPECT_EQ(m->getAdsBanerHValue(), 100);
    EXPECT_FLOAT_EQ(m->getDURATIONValue(), 0.5f);
    EXPECT_EQ(m->getFontSize(), 30);
    EXPECT_TRUE(m->getIsValidate());
    EXPECT_FLOAT_EQ(m->getAdsTimer(), 0);
    EXPECT_FLOAT_EQ(m->getShareTimer(), 0);
}

TEST_F(ManagerFirstRunTest, StateDumpNamesTheLayoutGettersWithTheirValues) {
    // install() is handed no manager, so the values are set on the singleton, not on a manager of
    // this test's own.
    MivoManager* m = MivoManager::getInstance();
    MivoManagerStateProvider::install();
    m->setAdsBanerHValue(12);
    m->setGapValue(12);
    m->setScaleValue(1.25f);
    m->setBtnHValue(125);
    rapidjson::Document d;
    d.Parse(StateRegistry::toJson().c_str());
    ASSERT_TRUE(d.IsObject());
    EXPECT_DOUBLE_EQ(d["MivoManager::getScaleValue"].GetDouble(), 1.25);
    EXPECT_EQ(d["MivoManager::getGapValue"].GetInt(), 12);
    EXPECT_EQ(d["MivoManager::getBtnHValue"].GetInt(), 125);
    EXPECT_EQ(d["MivoManager::getAdsBanerHValue"].GetInt(), 12);
}

// A text with n delimiters gives n + 1 pieces: ";a;" has two and splits into "", "a" and "".
TEST(GameUtilsTest, SplitKeepsEveryPieceEmptyOnesIncluded) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"no delimiter", {"no delimiter"}},
        {"", {""}},
        {"a;b;c;d", {"a", "b", "c", "d"}},
        {"a;;b", {"a", "", "b"}},
        {";a;", {"", "a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUtils::getInstance()->split(c.text, ";"), c.pieces) << c.text;
}

TEST(GameUtilsTest, PercentEncodingLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(GameUtils::percentEncode("Zandorix Games"), "Zandorix%20Games");
    EXPECT_EQ(GameUtils::percentEncode("a&b=c#d/../e?"), "a%26b%3Dc%23d%2F..%2Fe%3F");
    EXPECT_EQ(GameUtils::percentEncode("Az09-_.~"), "Az09-_.~");
    // Encoding goes byte by byte: the two UTF-8 bytes of one letter give two escapes, and 0x0A
    // keeps its leading zero.
    EXPECT_EQ(GameUtils::percentEncode("\xC3\xA9\n"), "%C3%A9%0A");
}

TEST(GameSettingsTest, EveryDefaultNamesNoRealHost) {
    for (const auto& entry : GameSettings::defaults()) {
        const std::string& value = entry.second;
        if (value.find("://") == std::string::npos) continue;
        const size_t hostStart = value.find("://") + 3;
        // Without a slash after the host, find() gives npos and the length becomes huge; substr()
        // then stops at the end of the text.
        const std::string host = value.substr(hostStart, value.find('/', hostStart) - hostStart);
        EXPECT_EQ(host.substr(host.size() - 8), ".invalid") << entry.first;
    }
}
