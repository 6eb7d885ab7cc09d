/*
 * Checks the update of downloaded assets against a server made of canned responses. A test writes
 * a local manifest, publishes a remote one, and serves or withholds the files it lists; running
 * frames lets the update proceed. The fixture gathers what can be seen from outside: log lines,
 * traced requests, progress values and finish events. The count of failed updates outlives a
 * single update, so the first test follows it through three of them.
 */
#include "app/ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "assets/Sha256.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "network/HttpClient.h"

using namespace engine;

namespace {

const std::string kBase = "https://assets.example.invalid/teeth/";
// The whole log line written for a failed update; failures() counts the lines equal to it.
const char* const kFailedCode = "event->getEventCode():9";

// Package and manifest addresses both lie under kBase, the prefix that publish() and serve()
// answer for. The assets are pasted in as JSON members, so an empty string gives an empty object.
std::string manifest(const std::string& version, const std::string& assets) {
    return R"({"version":")" + version + R"(","packageUrl":")" + kBase + R"(","remoteManifestUrl":")" + kBase +
           R"(project.manifest","remoteVersionUrl":"","assets":{)" + assets + "}}";
}

// Size and hash are computed from the content, so a file served with the same content matches its
// entry.
std::string asset(const std::string& path, const std::string& content) {
    return "\"" + path + R"(":{"size":)" + std::to_string(content.size()) + R"(,"sha256":")" +
           Sha256::hex(content.data(), content.size()) + "\"}";
}

}  // namespace

class ResourceManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // With the network off, an address without a canned response fails instead of reaching
        // out.
        HttpClient::getInstance()->setNetworkEnabled(false);
        Trace::setListener([this](const std::string& line) { traceLines.push_back(line); });
        dispatcher()->addCustomEventListener(ResourceManager::EVENT_PROGRESS, [this](EventCustom* event) {
            // The event carries a pointer to a float; its value is copied here, while the event is
            // being delivered.
            progress.push_back(*static_cast<float*>(event->getUserData()));
        });
        dispatcher()->addCustomEventListener(ResourceManager::EVENT_FINISHED, [this](EventCustom*) { ++finished; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture is destroyed.
        // The canned responses go as well, and the network is on again for other tests.
        Trace::setListener(nullptr);
        HttpClient::getInstance()->clearCannedResponses();
        HttpClient::getInstance()->setNetworkEnabled(true);
        AppTest::TearDown();
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The remote manifest the next update finds.
    void publish(const std::string& version, const std::string& assets) {
        // A second call puts a new manifest at the same address, which is how a test moves the
        // server to its next version.
        HttpClient::getInstance()->setCannedResponse(kBase + "project.manifest", 200, manifest(version, assets));
    }
    void serve(const std::string& path, const std::string& content) {
        HttpClient::getInstance()->setCannedResponse(kBase + path, 200, content);
    }

    int requestsFor(const std::string& path) const {
        // The closing quote is part of the search text, so a path does not match a longer one that
        // begins with it.
        const std::string url = "\"url\":\"" + kBase + path + "\"";
        return static_cast<int>(std::count_if(traceLines.begin(), traceLines.end(), [&](const std::string& line) {
            return line.find("\"op\":\"request\"") != std::string::npos && line.find(url) != std::string::npos;
        }));
    }
    int failures() const {
        return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), kFailedCode));
    }

    LogCapture log;
    std::vector<std::string> traceLines;
    std::vector<float> progress;
    int finished = 0;
};

// The count runs over the whole process: this is the only test in the program
// that lets an update fail.
TEST_F(ResourceManagerTest, FourRetriesThenSilenceCountedAcrossTheProcess) {
    // The numbers below assume a count that starts at 0; with any other start they would all be
    // shifted, so the test stops here.
    ASSERT_EQ(ResourceManager::getFailedUpdateRetryCount(), 0);
    resources.write("project.manifest", manifest("1.0", ""));
    ResourceManager* manager = ResourceManager::getInstance();

    // Two failures, then the file turns up (for the second retry, as each
    // answer is settled when its request is sent): the update succeeds and
    // the count stays.
    const std::string content = "cross-promotion list";
    publish("1.1", asset("moreGame720.plist", content));
    manager->updateAssets("project.manifest");
    runFrames(2);
    EXPECT_EQ(failures(), 1);
    serve("moreGame720.plist", content);
    runFrames(3);
    EXPECT_EQ(failures(), 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(progress, std::vector<float>({100.0f}));
    EXPECT_FALSE(manager->isUpdating());
    // A success does not set the count back: the two failures are carried into the next update.
    EXPECT_EQ(ResourceManager::getFailedUpdateRetryCount(), 2);

    // The fifth failure of the process asks for nothing and wraps the count.
    publish("1.2", asset("icon.png", "icon"));
    manager->updateAssets("project.manifest");
    runFrames(10);
    EXPECT_EQ(failures(), 5);
    // The first request and the retries after failures three and four make three; failure five
    // brings no retry.
    EXPECT_EQ(requestsFor("icon.png"), 3);
    EXPECT_EQ(ResourceManager::getFailedUpdateRetryCount(), 0);

    // The sixth retries again, four times.
    manager->updateAssets("project.manifest");
    runFrames(10);
    EXPECT_EQ(failures(), 10);
    // Starting from 0, the update sends one request and four retries, five more, and each fails:
    // five failures before, ten now.
    EXPECT_EQ(requestsFor("icon.png"), 3 + 5);
    EXPECT_EQ(ResourceManager::getFailedUpdateRetryCount(), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ResourceManagerTest, LogsTheStorageFolderAndSkipsWithoutALocalManifest) {
    ResourceManager::getInstance()->updateAssets("project.manifest");
    runFrames(2);
    EXPECT_TRUE(log.contains("storage path = " + writable.path() + "teethgameasset/ manifestPath=project.manifest"));
    EXPECT_TRUE(log.contains("Fail to update assets, step skipped."));
    EXPECT_FALSE(ResourceManager::getInstance()->isUpdating());
    // Without a local manifest the update ends before it asks the server for anything.
    EXPECT_EQ(requestsFor("project.manifest"), 0);
}

TEST_F(ResourceManagerTest, AnUpToDateUpdateFinishesWithoutProgress) {
    resources.write("project.manifest", manifest("2.0", ""));
    publish("2.0", "");
    ResourceManager::getInstance()->updateAssets("project.manifest");
    runFrames(3);
    // Local and remote version are both 2.0, so there is nothing to download: the finish event
    // comes, but no progress value.
    EXPECT_TRUE(log.contains("event->getEventCode():4"));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(ResourceManager::getInstance()->isUpdating());
}
