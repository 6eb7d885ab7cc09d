/*
 * Checks several base services: trace lines and their listener, the main-thread queue, the random
 * numbers and Value conversions. The queue tests compare thread ids to show that work runs on a
 * worker while its completion, and the release of what both captured, happens on the main thread.
 * Listener, queue and random seed are shared by the process, so tests set or clear what they
 * depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Random.h"
#include "base/Trace.h"
#include "base/Value.h"

using namespace engine;

TEST(Trace, FormatsFieldsInOrder) {
    std::string line = Trace::format(3, 0.06, "audio",
                                     {{"op", "playEffect"}, {"loop", false}, {"volume", 1.0}, {"id", 2},
                                      {"args", TraceValue::json(Trace::jsonArray({"a", "b\"c"}))}});
    EXPECT_EQ(line, R"({"frame":3,"t":0.06,"kind":"audio","op":"playEffect","loop":false,"volume":1.0,"id":2,)"
                    R"("args":["a","b\"c"]})");
}

TEST(Trace, LogLinesReachTheTraceOnlyWhenEnabled) {
    std::vector<std::string> lines;
    log("before %d", 1);
    Trace::setListener([&](const std::string& line) { lines.push_back(line); });
    log("ads with name %s load fail becase %s", "ads_interstitial", "no fill");
    // The listener refers to the local lines, so it has to be removed before the test returns;
    // this also keeps "after" out of the count.
    Trace::setListener(nullptr);
    log("after");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("kind":"log","text":"ads with name ads_interstitial load fail becase no fill")"),
              std::string::npos);
}

TEST(MainThreadQueue, WorkerResultsAndLogsArriveOnTheMainThreadAtTheNextDrain) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    LogCapture capture;
    std::thread::id ranOn, completedOn;
    queue.runAsync([&] { ranOn = std::this_thread::get_id(); log("from worker"); },
                   [&] { completedOn = std::this_thread::get_id(); });
    // The test has no wait of its own: it relies on this one drain() to cover both the worker's
    // run and the completion.
    queue.drain();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_TRUE(capture.contains("from worker"));
}

TEST(Random, SeededSequencesRepeatAndRangesAreClosed) {
    Random::seed(42);
    int a = Random::next();
    Random::seed(42);
    EXPECT_EQ(Random::next(), a);
    bool sawLo = false, sawHi = false;
    // With three possible values, 1000 draws make it practically certain that both ends turn up if
    // the range includes them.
    for (int i = 0; i < 1000; ++i) {
        int v = Random::range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLo |= v == 1;
        sawHi |= v == 3;
    }
    EXPECT_TRUE(sawLo && sawHi);
}

TEST(Value, ConvertsBetweenTypes) {
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value("no").asBool());
    EXPECT_EQ(Value(3).asString(), "3");
    // A number read as a map gives an empty map, not an error.
    EXPECT_TRUE(Value(5).asValueMap().empty());
    ValueMap m{{"a", Value(ValueVector{Value(1), Value("x")})}};
    EXPECT_EQ(Value(m).asValueMap().at("a").asValueVector()[1].asString(), "x");
}

namespace {

// Remembers the thread that dropped the last reference to it.
struct ReleasedOn {
    explicit ReleasedOn(std::vector<std::thread::id>& into) : into(into) {}
    ~ReleasedOn() {
        // The destructor runs on whichever thread lets go last, so writes to the shared list are
        // locked.
        std::lock_guard<std::mutex> lock(mutex());
        into.push_back(std::this_thread::get_id());
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    std::vector<std::thread::id>& into;
};

}  // namespace

TEST(MainThreadQueue, WorkAndCompletionAreReleasedOnTheMainThreadOnly) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    std::vector<std::thread::id> releases;
    // Many rounds give a worker the chance to be the last holder; 200 rounds with two objects each
    // make the 400 releases expected below.
    for (int i = 0; i < 200; ++i) {
        auto inWork = std::make_shared<ReleasedOn>(releases);
        auto inCompletion = std::make_shared<ReleasedOn>(releases);
        queue.runAsync([inWork] {}, [inCompletion] {});
        // The test gives up its own references before the drain, so the last ones are those
        // captured by the queued functions.
        inWork.reset();
        inCompletion.reset();
        queue.drain();
    }
    queue.shutdown();  // every worker has let go of what it ran
    std::lock_guard<std::mutex> lock(ReleasedOn::mutex());
    ASSERT_EQ(releases.size(), 400u);
    for (std::thread::id released : releases) EXPECT_EQ(released, std::this_thread::get_id());
}
