/*
 * Checks how the manager asks for the publisher text and the game info, and what it keeps of the
 * answers. A test puts a canned answer at an address, calls getPubId() or getGameInfo() and runs
 * one frame, in which the answer is delivered. The store and file trace lines then show what was
 * kept. Each manager remembers for itself that it is done, so the table tests build a new one for
 * each case, and a second request in a test shows that the first did not count as done.
 */
#include <string>
#include <vector>

#include "ManagerTestSupport.h"
#include "base/Log.h"
#include "hostapi/Settings.h"
#include "services/GameSettings.h"

using namespace engine;

namespace {

const char* const kPubUrl = "https://files.test.invalid/pub.txt";
const char* const kGameUrl = "https://files.test.invalid/game.plist";

std::string gameInfo(const char* entries) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>") + entries +
           "</dict></plist>\n";
}

}  // namespace

class RemoteInfoTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        Settings::set(GameSettings::kPublisherInfoUrl, kPubUrl);
        Settings::set(GameSettings::kGameInfoUrl, kGameUrl);
        m = manager();
        clearRecords();
    }
    void TearDown() override {
        frames(2);  // no answer may reach a manager that is gone
        m.reset();
        ManagerTest::TearDown();
    }
    void answer(const char* url, long status, const std::string& body) {
        HttpClient::getInstance()->setCannedResponse(url, status, body);
    }
    // Flushes have no key and are left out, so an empty list says that no value was written, not
    // that the store was left alone.
    std::vector<std::string> storedKeys() const {
        std::vector<std::string> keys;
        for (const std::string& key : traced("store", "key"))
            if (key != "<absent>") keys.push_back(key);
        return keys;
    }
    size_t requestsTo(const char* url) const {
        size_t n = 0;
        std::vector<std::string> ops = traced("http", "op"), urls = traced("http", "url");
        // The bool counts as 0 or 1; a request is counted when sent, whether or not an answer
        // follows.
        for (size_t i = 0; i < ops.size(); ++i) n += ops[i] == "request" && urls[i] == url;
        return n;
    }

    std::unique_ptr<FreshManager> m;
};

TEST_F(RemoteInfoTest, FivePublisherFieldsAreStoredSecondFirstThirdFourthAndTheRequestIsNotRepeated) {
    answer(kPubUrl, 200, "Zandorix Apps;Zandorix Games & Friends;ZPage;4242;ignored");
    m->getPubId();
    frames(1);
    // The second field is written first: "Zandorix Games & Friends" goes to GMPlayPubKey, then
    // "Zandorix Apps" to GMAppstorePubKey, and the fifth field is dropped.
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"GMPlayPubKey", "GMAppstorePubKey", "fanpageNameKey", "fanpageIDKey"}));
    EXPECT_EQ(traced("store", "op").back(), "flush");
    EXPECT_EQ(traced("http", "tag")[0], "GET test1");
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("GMPlayPubKey"), "Zandorix Games & Friends");
    EXPECT_EQ(store->getStringForKey("GMAppstorePubKey"), "Zandorix Apps");
    EXPECT_EQ(store->getStringForKey("fanpageNameKey"), "ZPage");
    EXPECT_EQ(store->getStringForKey("fanpageIDKey"), "4242");

    m->openMoreGame();  // downloaded text goes into the URL encoded
    EXPECT_EQ(Device::getOpenedURLs().back(),
              "https://play.store.invalid/store/search?q=pub:Zandorix%20Games%20%26%20Friends");

    m->getPubId();
    frames(1);
    // The trace was not cleared after the first call, so this count covers both.
    EXPECT_EQ(requestsTo(kPubUrl), 1u);
}

TEST_F(RemoteInfoTest, PublisherAnswersThatStoreNothing) {
    const struct {
        long status;
        const char* body;
        bool askedAgain;
    } cases[] = {
        {200, "a;b;c", false},   // too few fields: done for this process all the same
        {404, "a;b;c;d", true},  // failed: the next home screen asks again
    };
    for (const auto& c : cases) {
        auto fresh = manager();
        clearRecords();
        // The 404 body has enough fields to be stored, so it is the status alone that keeps it
        // out.
        answer(kPubUrl, c.status, c.body);
        fresh->getPubId();
        frames(1);
        EXPECT_TRUE(storedKeys().empty()) << c.status;
        fresh->getPubId();
        frames(1);
        EXPECT_EQ(requestsTo(kPubUrl), c.askedAgain ? 2u : 1u) << c.status;
    }
}

TEST_F(RemoteInfoTest, AnEmptyPublisherQueryIsNeverStored) {
    const std::string before = UserDefault::getInstance()->getStringForKey("GMPlayPubKey");
    answer(kPubUrl, 200, "Apps;;Page;1");
    m->getPubId();
    frames(1);
    // The empty second field skips just its own key; the other three are stored as usual.
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"GMAppstorePubKey", "fanpageNameKey", "fanpageIDKey"}));
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("GMPlayPubKey"), before);
    EXPECT_FALSE(before.empty());
}

TEST_F(RemoteInfoTest, GameInfoStoresIsValidAsFullModeWritesTheFileAndStopsAfterASuccess) {
    const struct {
        const char* entries;
        bool fullMode;
    } cases[] = {
        {"<key>isValid</key><true/>", true},
        {"<key>other</key><true/>", false},
        {"<key>isValid</key><false/>", false},
    };
    for (const auto& c : cases) {
        auto fresh = manager();
        clearRecords();
        answer(kGameUrl, 200, gameInfo(c.entries));
        fresh->getGameInfo();
        frames(1);
        // The fallback is the opposite of what is expected, so a value that was not stored fails;
        // a plist without isValid must store false.
        EXPECT_EQ(UserDefault::getInstance()->getBoolForKey("usingFullMode", !c.fullMode), c.fullMode) << c.entries;
        EXPECT_EQ(traced("file", "path"), std::vector<std::string>{"temp.plist"});
        fresh->getGameInfo();
        frames(1);
        EXPECT_EQ(requestsTo(kGameUrl), 1u);
    }
}

TEST_F(RemoteInfoTest, AGameInfoBodyThatIsNoPlistReadsAsNotValid) {
    UserDefault::getInstance()->setBoolForKey("usingFullMode", true);
    // The length is given because the text has a zero byte in it: 7 + 1 + 7 = 15. Read back, the
    // file's text ends before that byte.
    answer(kGameUrl, 200, std::string("garbage\0<plist>", 15));
    m->getGameInfo();
    frames(1);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("usingFullMode", true));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(writable.path() + "temp.plist"), "garbage");
}

TEST_F(RemoteInfoTest, AFailedGameInfoIsLoggedAndAskedForAgain) {
    LogCapture logs;
    answer(kGameUrl, 500, "");
    m->getGameInfo();
    frames(1);
    EXPECT_TRUE(logs.contains("load game false:500"));
    EXPECT_TRUE(storedKeys().empty());
    // With its canned answer gone and the network off, the address fails without an HTTP status,
    // logged as -1.
    HttpClient::getInstance()->removeCannedResponse(kGameUrl);
    m->getGameInfo();  // unanswered now: a connection error
    frames(1);
    EXPECT_EQ(requestsTo(kGameUrl), 2u);
    EXPECT_TRUE(logs.contains("load game false:-1"));
}
