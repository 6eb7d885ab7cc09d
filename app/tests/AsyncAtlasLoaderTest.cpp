/*
 * Checks that sprite sheets loaded with the help of a worker thread reach the sprite frame cache,
 * and that the loader's callbacks come on the main thread. The fixture's callbacks count calls,
 * compare thread ids and note how many frames are cached at the finish. A test writes its sheets,
 * starts a loader, runs frames until the finish is counted, and then reads those counters.
 */
#include "app/AsyncAtlasLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scheduler/Scheduler.h"
#include "image/SpriteFrameCache.h"

using namespace engine;

class AsyncAtlasLoaderTest : public AppTest {
protected:
    // The callbacks write to the fixture's members through this, so the loader must not call them
    // once the fixture is gone. The returned RefPtr holds the test's own reference.
    RefPtr<AsyncAtlasLoader> makeLoader(const std::vector<std::string>& files) {
        return RefPtr<AsyncAtlasLoader>(AsyncAtlasLoader::create(
            files,
            [this] {
                ++progressCalls;
                // The flag can go from true to false but not back, so one call from a wrong thread
                // is still seen at the end. It also stays true when no call came, which is why the
                // tests count the calls as well.
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
            },
            [this] {
                ++finishedCalls;
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
                framesAtFinish = SpriteFrameCache::getInstance()->getSpriteFrameCount();
            }));
    }

    // Frames until the finished callback came (a bound keeps a broken loader
    // from hanging the test).
    void runUntilFinished() {
        // Gives up after 50 frames without reporting it; the caller has to check finishedCalls.
        for (int i = 0; i < 50 && finishedCalls == 0; ++i) runFrames(1);
    }

    static bool hasFrame(const char* name) { return SpriteFrameCache::getInstance()->hasSpriteFrame(name); }

    const std::thread::id mainThread = std::this_thread::get_id();
    int progressCalls = 0;
    int finishedCalls = 0;
    bool onMainThread = true;
    size_t framesAtFinish = 0;
};

TEST_F(AsyncAtlasLoaderTest, ThreeSheetsGiveOneToThreeProgressCallsThenOneFinishOnTheMainThread) {
    writeSheet("sheets/one", {"one_a.png", "one_b.png"});
    writeSheet("sheets/two", {"two_a.png"});
    writeSheet("sheets/three", {"three_a.png", "three_b.png", "three_c.png"});
    RefPtr<AsyncAtlasLoader> loader = makeLoader({"sheets/one.plist", "sheets/two.plist", "sheets/three.plist"});
    loader->start();
    // Nothing is reported from within start(), even if the worker is quick; the first call needs a
    // frame.
    EXPECT_EQ(progressCalls, 0);

    runUntilFinished();
    // How many sheets are ready when a frame runs depends on the worker, so one call may stand for
    // several sheets: three sheets give one, two or three calls.
    EXPECT_GE(progressCalls, 1);
    EXPECT_LE(progressCalls, 3);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(onMainThread);
    // 2 + 1 + 3 frames: the whole set is cached before the finish is called, so its receiver can
    // use any of them.
    EXPECT_EQ(framesAtFinish, 6u);
    EXPECT_TRUE(hasFrame("one_b.png"));
    EXPECT_TRUE(hasFrame("three_c.png"));
    EXPECT_FALSE(loader->isRunning());
    // A finished loader no longer takes updates, and the five frames below bring no second finish.
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isUpdateScheduled(loader.get()));

    runFrames(5);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_LE(progressCalls, 3);
}

TEST_F(AsyncAtlasLoaderTest, AnEmptyListFinishesOnTheFirstFrame) {
    RefPtr<AsyncAtlasLoader> loader = makeLoader({});
    loader->start();
    runFrames(1);
    EXPECT_EQ(progressCalls, 0);
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(AsyncAtlasLoaderTest, AnUnreadableSheetIsSkippedAndTheRestLoads) {
    writeSheet("sheets/one", {"one_a.png"});
    writeSheet("sheets/three", {"three_a.png"});
    // Two ways to fail, one file that does not exist and one that does not parse, placed between
    // good sheets to show that loading goes on past both.
    resources.write("sheets/broken.plist", "not a plist");
    RefPtr<AsyncAtlasLoader> loader =
        makeLoader({"sheets/one.plist", "sheets/missing.plist", "sheets/broken.plist", "sheets/three.plist"});
    loader->start();
    runUntilFinished();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(hasFrame("one_a.png"));
    EXPECT_TRUE(hasFrame("three_a.png"));
}

TEST_F(AsyncAtlasLoaderTest, StartingAgainWhileRunningDoesNothing) {
    writeSheet("sheets/one", {"one_a.png"});
    RefPtr<AsyncAtlasLoader> loader = makeLoader({"sheets/one.plist"});
    loader->start();
    loader->start();
    runUntilFinished();
    runFrames(3);
    // A second run of the same list would have raised both counters to 2.
    EXPECT_EQ(progressCalls, 1);
    EXPECT_EQ(finishedCalls, 1);
}

// Going away mid-stage joins the worker first: nothing is called, nothing
// touches the freed loader (the sanitizers watch the worker).
TEST_F(AsyncAtlasLoaderTest, ALoaderDroppedWhileItsWorkerRunsCallsNothing) {
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) {
        const std::string stem = "sheets/s" + std::to_string(i);
        writeSheet(stem, {"s" + std::to_string(i) + ".png"});
        files.push_back(stem + ".plist");
    }
    RefPtr<AsyncAtlasLoader> loader = makeLoader(files);
    loader->start();
    // Drops the test's own reference; clearing the pool then drops one that an autorelease may
    // still hold, so the loader goes away before any frame has run.
    loader.reset();
    AutoreleasePool::getInstance().clear();
    runFrames(3);
    EXPECT_EQ(progressCalls, 0);
    EXPECT_EQ(finishedCalls, 0);
}
