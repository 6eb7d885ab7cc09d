/*
 * Runs whole updates from the outside: a manifest lies in a temporary resource folder, a loopback
 * HTTP server plays the remote side, and AssetsManager installs into a temporary storage folder. A
 * listener turns the manager's events into strings in events_, and pumpUntil drains the
 * main-thread queue until the expected string is the last one. The tests then judge the events,
 * the files on disk and the server's request counts. Before a second run in the same test, events_
 * must be cleared, because a leftover final event would end the wait at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>

#include "assets/AssetsManager.h"
#include "assets/EventListenerAssetsManager.h"
#include "assets/Sha256.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "network/HttpClient.h"
#include "network/tests/LoopbackHttpServer.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The table is indexed by the enum's value, so its order must follow EventCode; a code added there
// needs its name at the same place here.
const char* codeName(EventAssetsManager::EventCode code) {
    static const char* names[] = {"ERROR_NO_LOCAL_MANIFEST", "ERROR_DOWNLOAD_MANIFEST", "ERROR_PARSE_MANIFEST",
                                  "NEW_VERSION_FOUND",       "ALREADY_UP_TO_DATE",      "UPDATE_PROGRESSION",
                                  "ASSET_UPDATED",           "ERROR_UPDATING",          "UPDATE_FINISHED",
                                  "UPDATE_FAILED",           "ERROR_DECOMPRESS"};
    return names[code];
}

// A file that cannot be opened reads as "", the same as an empty one, so the tests check absence
// with fs::exists instead.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "path": {"size": N, "sha256": "..."} for the given content.
std::string entry(const std::string& path, const std::string& content, const std::string& extra = "") {
    // Path and extra are pasted in unescaped. extra follows the hash inside the entry's braces, so
    // it has to bring its own leading comma, as in ,"compressed":true.
    return "\"" + path + R"(":{"size":)" + std::to_string(content.size()) + R"(,"sha256":")" +
           Sha256::hex(content.data(), content.size()) + "\"" + extra + "}";
}

class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "res");
        fs::create_directories(root_ / "writable");
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot((root_ / "res").string());
        FileUtils::getInstance()->setWritablePath((root_ / "writable").string());
        // The trailing slash matters: tests build file names by plain concatenation, such as
        // storage_ + "images".
        storage_ = FileUtils::getInstance()->getWritablePath() + "teethgameasset/";
        HttpClient::getInstance()->setNetworkEnabled(true);
    }

    void TearDown() override {
        // The listeners' callbacks capture this fixture while the dispatcher belongs to the
        // Director, so they have to go before the fixture does.
        for (auto* listener : listeners_) dispatcher()->removeEventListener(listener);
        managers_.clear();
        // Drops autoreleased references now, while the server and the temporary folder still
        // exist; as members they are destroyed only after TearDown.
        AutoreleasePool::getInstance().clear();
        FileUtils::destroyInstance();
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The addresses are those of this test's own server. A test that later compares the stored
    // file with the text therefore keeps the string it served.
    std::string manifest(const std::string& version, const std::string& assets, bool withVersionFile = true) {
        return R"({"version":")" + version + R"(","packageUrl":")" + server_.url("/pkg/") +
               R"(","remoteManifestUrl":")" + server_.url("/project.manifest") + R"(","remoteVersionUrl":")" +
               (withVersionFile ? server_.url("/version.manifest") : "") + R"(","assets":{)" + assets + "}}";
    }

    void shipLocalManifest(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // manager is created. Calling this again replaces the earlier manifest.
        std::ofstream(root_ / "res" / "project.manifest") << text;
    }

    // Creates a manager like the game does and listens at fixed priority 1.
    AssetsManager* createManager(const std::string& manifestUrl = "project.manifest", bool keep = true) {
        AssetsManager* manager = AssetsManager::create(manifestUrl, storage_);
        // With keep false the fixture holds no reference, and the caller has to retain the manager
        // before the autorelease pool is cleared.
        if (keep) managers_.emplace_back(manager);
        auto* listener = EventListenerAssetsManager::create(manager, [this](EventAssetsManager* event) {
            // Recorded as "CODE:assetId". Events about the update as a whole carry no asset id,
            // which is why strings like "UPDATE_FINISHED:" end in a colon.
            events_.push_back(std::string(codeName(event->getEventCode())) + ":" + event->getAssetId());
            if (event->getEventCode() == EventAssetsManager::UPDATE_PROGRESSION) lastPercent_ = event->getPercent();
            // The hooks run inside the dispatch, after the event was recorded, so a hook may start
            // a retry and the new events still land behind this one.
            if (event->getEventCode() == EventAssetsManager::UPDATE_FAILED && onFailed_) onFailed_();
            if (event->getEventCode() == EventAssetsManager::ASSET_UPDATED && onAssetUpdated_) onAssetUpdated_();
        });
        dispatcher()->addEventListenerWithFixedPriority(listener, 1);
        listeners_.push_back(listener);
        return manager;
    }

    // Waits for lastEvent to be the newest event, not just to have occurred. Callbacks run on this
    // thread during drain(), so nothing progresses while a test is not pumping. A failed assertion
    // here ends only this helper; the calling test goes on to its own checks.
    void pumpUntil(const std::string& lastEvent, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while ((events_.empty() || events_.back() != lastEvent) && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(events_.empty());
        ASSERT_EQ(events_.back(), lastEvent);
    }

    bool sawEvent(const std::string& event) const {
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }

    TempDir scratch_{"assets-test"};
    // Initialized from scratch_, so it has to stay declared after it.
    fs::path root_ = scratch_.path();
    std::string storage_;
    // Each test gets its own server, so request counts start from zero; within a test they add up
    // over all runs.
    LoopbackHttpServer server_;
    std::vector<RefPtr<AssetsManager>> managers_;
    std::vector<EventListener*> listeners_;
    std::vector<std::string> events_;
    float lastPercent_ = -1;
    std::function<void()> onFailed_;
    std::function<void()> onAssetUpdated_;
};

}  // namespace

TEST_F(AssetsManagerTest, InstallsChangedAssetsAndRetriesTheFailed) {
    // "old picture" and "new picture" are both 11 bytes long, so only the hash can tell that the
    // asset changed.
    shipLocalManifest(manifest("1.0", entry("same.plist", "same") + "," + entry("images/changed.png", "old picture")));
    const std::string remote =
        manifest("1.1", entry("same.plist", "same") + "," + entry("images/changed.png", "new picture") + "," +
                            entry("bad.bin", "good bytes"));
    server_.setRoute("/version.manifest", 200, R"({"version":"1.1"})");
    server_.setRoute("/project.manifest", 200, remote);
    server_.setRoute("/pkg/images/changed.png", 200, "new picture");
    // As long as "good bytes" (10 bytes), so the size matches the manifest and the hash alone has
    // to reject the download.
    server_.setRoute("/pkg/bad.bin", 200, "evil bytes");

    AssetsManager* manager = createManager();
    ASSERT_TRUE(manager->isLocalManifestLoaded());
    int failures = 0;
    // Set before update() because the failure is handled from inside its own event: the hook
    // repairs the route and asks for the failed assets again. A second failure would enter it once
    // more, which the count of 1 below rules out.
    onFailed_ = [&] {
        ++failures;
        // First round: the good asset is in place, the bad one left no trace.
        EXPECT_EQ(readFile(fs::path(storage_) / "images/changed.png"), "new picture");
        EXPECT_FALSE(fs::exists(fs::path(storage_) / "bad.bin"));
        EXPECT_FALSE(fs::exists(fs::path(storage_) / "bad.bin.download"));
        // The remote manifest may be stored only once every asset is in place; stored earlier, the
        // next run would take 1.1 as installed with bad.bin missing.
        EXPECT_FALSE(fs::exists(fs::path(storage_) / "project.manifest"));
        EXPECT_EQ(manager->getFailedAssets(), std::vector<std::string>{"bad.bin"});
        server_.setRoute("/pkg/bad.bin", 200, "good bytes");
        manager->downloadFailedAssets();
    };
    manager->update();
    pumpUntil("UPDATE_FINISHED:");

    // Only the first three events are compared in order; the later ones are looked up singly, so
    // the test does not depend on which download finishes first.
    const std::vector<std::string> opening = {"UPDATE_PROGRESSION:@version", "UPDATE_PROGRESSION:@manifest",
                                              "NEW_VERSION_FOUND:"};
    ASSERT_GE(events_.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(events_.begin(), events_.begin() + opening.size()), opening);
    EXPECT_TRUE(sawEvent("ASSET_UPDATED:images/changed.png"));
    EXPECT_TRUE(sawEvent("ERROR_UPDATING:bad.bin"));
    EXPECT_TRUE(sawEvent("ASSET_UPDATED:bad.bin"));
    EXPECT_EQ(failures, 1);
    EXPECT_FLOAT_EQ(lastPercent_, 100.f);
    EXPECT_EQ(manager->getState(), AssetsManager::State::UP_TO_DATE);

    EXPECT_EQ(readFile(fs::path(storage_) / "bad.bin"), "good bytes");
    // One request brought the wrong bytes and one was the retry. The good asset is not fetched
    // again, and the unchanged one not at all.
    EXPECT_EQ(server_.requestCount("/pkg/bad.bin"), 2);
    EXPECT_EQ(server_.requestCount("/pkg/images/changed.png"), 1);
    EXPECT_EQ(server_.requestCount("/pkg/same.plist"), 0);
    EXPECT_EQ(readFile(fs::path(storage_) / "project.manifest"), remote);

    // The next run compares against the stored manifest.
    events_.clear();
    AssetsManager* nextRun = createManager();
    EXPECT_EQ(nextRun->getLocalManifest().getVersion(), "1.1");
    nextRun->update();
    pumpUntil("ALREADY_UP_TO_DATE:");
    // Equal versions end the run after the version file: there is no @manifest progress, and the
    // manifest's request count stays at the 1 of the first run.
    EXPECT_EQ(events_, (std::vector<std::string>{"UPDATE_PROGRESSION:@version", "ALREADY_UP_TO_DATE:"}));
    EXPECT_EQ(server_.requestCount("/project.manifest"), 1);
}

// Refused entries: paths that leave the folder, archives, the update's own
// files and the temporary names. The rest is installed, but the round is not
// the remote version, so the next run tries again.
TEST_F(AssetsManagerTest, RefusedAssetsAreNeverWrittenAndTheRoundIsNotStoredAsDone) {
    shipLocalManifest(manifest("1.0", ""));
    // Version 99.0 is higher than any the server offers, so if this text were taken as the stored
    // manifest, real updates would look old.
    const std::string forged = R"({"version":"99.0","assets":{}})";
    const std::string remote = manifest(
        "1.1", entry("good.txt", "good") + "," + entry("../escape.txt", "escaped") + "," +
                   entry("pack.zip", "archive", R"(,"compressed":true)") + "," + entry("project.manifest", forged) +
                   "," + entry("./version.manifest", forged) + "," + entry("good.txt.download", "clash") + "," +
                   entry("dir.download/x", "clash"));
    server_.setRoute("/version.manifest", 200, R"({"version":"1.1"})");
    server_.setRoute("/project.manifest", 200, remote);
    server_.setRoute("/pkg/good.txt", 200, "good");
    // The refused files are served all the same: a request for one would succeed and show up in
    // the counts below, instead of failing for lack of a route.
    for (const char* path : {"/escape.txt", "/pkg/pack.zip", "/pkg/project.manifest", "/pkg/version.manifest",
                             "/pkg/good.txt.download", "/pkg/dir.download/x"})
        server_.setRoute(path, 200, forged);

    AssetsManager* manager = createManager();
    manager->update();
    pumpUntil("UPDATE_FAILED:");
    // The archive is reported with its own code, ERROR_DECOMPRESS; refusals over a path or name
    // use ERROR_UPDATING.
    for (const char* refused : {"ERROR_UPDATING:../escape.txt", "ERROR_DECOMPRESS:pack.zip",
                                "ERROR_UPDATING:project.manifest", "ERROR_UPDATING:./version.manifest",
                                "ERROR_UPDATING:good.txt.download", "ERROR_UPDATING:dir.download/x"})
        EXPECT_TRUE(sawEvent(refused)) << refused;
    EXPECT_TRUE(sawEvent("ASSET_UPDATED:good.txt"));
    EXPECT_EQ(readFile(fs::path(storage_) / "good.txt"), "good");
    EXPECT_EQ(manager->getState(), AssetsManager::State::FAIL_TO_UPDATE);
    EXPECT_EQ(server_.requestCount("/pkg/good.txt"), 1);
    // The escaping path is looked up in both spellings, since "/pkg/../escape.txt" may reach the
    // server as sent or shortened to "/escape.txt".
    for (const char* path : {"/escape.txt", "/pkg/../escape.txt", "/pkg/pack.zip", "/pkg/project.manifest",
                             "/pkg/version.manifest", "/pkg/good.txt.download", "/pkg/dir.download/x"})
        EXPECT_EQ(server_.requestCount(path), 0) << path;
    EXPECT_FALSE(fs::exists(root_ / "writable" / "escape.txt"));
    EXPECT_FALSE(fs::exists(fs::path(storage_) / "project.manifest"));
    EXPECT_FALSE(fs::exists(fs::path(storage_) / "version.manifest"));

    // The next run still starts from the shipped version and finds 1.1 newer.
    events_.clear();
    AssetsManager* nextRun = createManager();
    EXPECT_EQ(nextRun->getLocalManifest().getVersion(), "1.0");
    nextRun->update();
    // Waits for a new failure, as events_ was emptied above. The same entries are refused again,
    // so this round cannot finish either.
    pumpUntil("UPDATE_FAILED:");
    EXPECT_TRUE(sawEvent("NEW_VERSION_FOUND:"));
}

// A forged manifest arriving as an asset of a round that fails must not turn
// off later updates.
TEST_F(AssetsManagerTest, AnAssetNamedAsTheManifestCannotReplaceTheStoredOne) {
    shipLocalManifest(manifest("1.0", ""));
    server_.setRoute("/version.manifest", 200, R"({"version":"1.1"})");
    // Size and hash of the forged entry match what the server sends, so only its name can get it
    // refused. The 404 for missing.txt makes the round fail on its own account.
    server_.setRoute("/project.manifest", 200,
                     manifest("1.1", entry("project.manifest", R"({"version":"99.0","assets":{}})") + "," +
                                         entry("missing.txt", "never served")));
    server_.setRoute("/pkg/project.manifest", 200, R"({"version":"99.0","assets":{}})");
    server_.setRoute("/pkg/missing.txt", 404, "");
    createManager()->update();
    pumpUntil("UPDATE_FAILED:");

    events_.clear();
    server_.setRoute("/version.manifest", 200, R"({"version":"1.2"})");
    server_.setRoute("/project.manifest", 200, manifest("1.2", ""));
    AssetsManager* nextRun = createManager();
    EXPECT_EQ(nextRun->getLocalManifest().getVersion(), "1.0");
    nextRun->update();
    // Had the forged 99.0 been stored, 1.2 would count as older and the run would end in
    // ALREADY_UP_TO_DATE. Version 1.2 lists no assets, so nothing has to be downloaded before it
    // finishes.
    pumpUntil("UPDATE_FINISHED:");
    EXPECT_TRUE(sawEvent("NEW_VERSION_FOUND:"));
}

// Anything can be dispatched under the manager's event name; the listener
// reads only the manager's own events.
TEST_F(AssetsManagerTest, AForeignEventUnderTheManagersNameIsIgnored) {
    shipLocalManifest(manifest("1.0", ""));
    AssetsManager* manager = createManager();
    LogCapture logs;
    // Carries the manager's event name but is a plain EventCustom, without the code and asset id
    // the listener's callback reads.
    EventCustom plain(manager->getEventName());
    dispatcher()->dispatchEvent(&plain);
    dispatcher()->dispatchEvent(&plain);
    EXPECT_TRUE(events_.empty());
    // Two dispatches but one line: the warning is not repeated for each foreign event.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("not an update event"));
}

// No row installs anything, so no manifest is stored and each new manager starts from the shipped
// 1.0. "1.0.0" counts as equal to "1.0" and saves fetching the manifest. A version file that is
// missing or unreadable does not end the update: the last two rows still go on to the manifest and
// fail there.
TEST_F(AssetsManagerTest, RemoteManifestOutcomes) {
    struct Case {
        const char* name;
        bool withVersionFile;
        int versionStatus;
        std::string versionBody;
        int manifestStatus;
        std::string manifestBody;
        std::string lastEvent;
        int manifestFetches;
    } cases[] = {
        {"same version file", true, 200, R"({"version":"1.0.0"})", 200, "", "ALREADY_UP_TO_DATE:", 0},
        {"older manifest, no version file", false, 0, "", 200, manifest("0.9", "", false), "ALREADY_UP_TO_DATE:", 1},
        {"manifest missing", true, 404, "", 404, "", "ERROR_DOWNLOAD_MANIFEST:@manifest", 1},
        {"manifest garbage", true, 200, "garbage", 200, "{\"version\":", "ERROR_PARSE_MANIFEST:@manifest", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer& server = server_;
        shipLocalManifest(manifest("1.0", entry("a.txt", "a"), c.withVersionFile));
        // The server is shared by all rows and its counts keep growing, so each row checks the
        // difference.
        int before = server.requestCount("/project.manifest");
        if (c.withVersionFile) server.setRoute("/version.manifest", c.versionStatus, c.versionBody);
        server.setRoute("/project.manifest", c.manifestStatus, c.manifestBody);
        events_.clear();
        AssetsManager* manager = createManager();
        manager->update();
        pumpUntil(c.lastEvent);
        EXPECT_EQ(server.requestCount("/project.manifest") - before, c.manifestFetches);
        EXPECT_EQ(server.requestCount("/pkg/a.txt"), 0);
        EXPECT_FALSE(fs::exists(fs::path(storage_) / "project.manifest"));
    }
}

TEST_F(AssetsManagerTest, MissingLocalManifestIsReportedAndNothingIsFetched) {
    AssetsManager* manager = createManager("missing.manifest");
    EXPECT_FALSE(manager->isLocalManifestLoaded());
    manager->update();
    // Compared without pumping first, so the error has to be dispatched from within update()
    // itself.
    EXPECT_EQ(events_, std::vector<std::string>{"ERROR_NO_LOCAL_MANIFEST:"});
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(server_.totalRequests(), 0);
}

TEST_F(AssetsManagerTest, PendingDownloadsKeepAReleasedManagerAliveUntilTheUpdateEnds) {
    shipLocalManifest(manifest("1", ""));
    server_.setRoute("/version.manifest", 200, R"({"version":"2"})");
    // Two assets, so that one is still to be reported when the first ASSET_UPDATED lets go of the
    // manager.
    server_.setRoute("/project.manifest", 200, manifest("2", entry("a.txt", "a") + "," + entry("b.txt", "b")));
    server_.setRoute("/pkg/a.txt", 200, "a");
    server_.setRoute("/pkg/b.txt", 200, "b");
    // Held only by "the game", as its resource manager does.
    AssetsManager* manager = createManager("project.manifest", false);
    manager->retain();
    // Leaves the retain() above as the test's only hold on the manager.
    AutoreleasePool::getInstance().clear();
    onAssetUpdated_ = [&] {
        // The exchange clears the pointer along with the release, so the second asset's event
        // finds nullptr and does not release again.
        if (manager) std::exchange(manager, nullptr)->release();
    };
    manager->update();
    pumpUntil("UPDATE_FINISHED:");
    // Runs what is still queued behind the last event, before the files are checked and the
    // fixture is taken down.
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(readFile(fs::path(storage_) / "a.txt"), "a");
    EXPECT_EQ(readFile(fs::path(storage_) / "b.txt"), "b");
}

TEST_F(AssetsManagerTest, DownloadsLeftByAKilledUpdateAreRemovedWhenTheManagerStarts) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    fs::create_directories(storage_ + "images");
    fs::create_directories(storage_ + "kept.download");  // a folder is not a download
    for (const char* name : {"images/a.png.download", "b.plist.download"}) std::ofstream(storage_ + name) << "half";
    // Lies in the parent of the storage folder; the cleanup must not reach beyond its own folder,
    // even for a matching name.
    std::ofstream(writable + "player.download") << "not in the update's folder";
    std::ofstream(storage_ + "images/a.png") << "installed";
    LogCapture logs;
    // update() is not called and the manifest does not exist: creating the manager is enough to
    // trigger the cleanup.
    createManager("missing.manifest");
    EXPECT_FALSE(fs::exists(storage_ + "images/a.png.download"));
    EXPECT_FALSE(fs::exists(storage_ + "b.plist.download"));
    EXPECT_TRUE(fs::exists(storage_ + "kept.download"));
    EXPECT_TRUE(fs::exists(writable + "player.download"));
    EXPECT_TRUE(fs::exists(storage_ + "images/a.png"));
    EXPECT_TRUE(logs.contains("b.plist.download, left by an interrupted download"));
}
