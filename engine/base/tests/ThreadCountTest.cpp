/*
 * Checks how the thread count is chosen: a count set in code comes first, then the environment
 * variable, then the automatic count taken from the processors the process may use. Setting,
 * environment and affinity belong to the whole process, so the fixture and the affinity test undo
 * what they change.
 */
#include "base/ThreadCount.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <string>

using namespace engine;

namespace {

class ThreadCountTest : public ::testing::Test {
protected:
    void TearDown() override {
        ThreadCount::unset();
        unsetenv(ThreadCount::ENVIRONMENT);
    }
};

}  // namespace

TEST_F(ThreadCountTest, OnlyDecimalCountsUpToTheLimitAreTaken) {
    const struct {
        const char* text;
        bool taken;
        int count;
    } cases[] = {
        {"0", true, 0},    {"1", true, 1},    {"15", true, 15}, {"064", true, 64}, {"65", false, 0},
        {"", false, 0},    {"-1", false, 0},  {"+2", false, 0}, {" 2", false, 0},  {"2 ", false, 0},
        {"1.5", false, 0}, {"two", false, 0}, {"0x4", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -7, so finding it afterwards shows that a refused text left the output
        // alone.
        int count = -7;
        EXPECT_EQ(ThreadCount::parse(c.text, count), c.taken);
        EXPECT_EQ(count, c.taken ? c.count : -7);
    }
}

TEST_F(ThreadCountTest, TheSetCountWinsOverTheEnvironmentAndZeroIsAutomatic) {
    setenv(ThreadCount::ENVIRONMENT, "3", 1);
    EXPECT_EQ(ThreadCount::threads(), 3);
    ThreadCount::set(5);
    EXPECT_EQ(ThreadCount::threads(), 5);
    ThreadCount::set(-1);  // refused: stays 5
    ThreadCount::set(ThreadCount::MAX + 1);
    EXPECT_EQ(ThreadCount::threads(), 5);
    // Setting 0 differs from unset(): the environment still says 3, yet the automatic count is
    // used.
    ThreadCount::set(0);
    EXPECT_EQ(ThreadCount::threads(), ThreadCount::automatic());
    ThreadCount::unset();
    setenv(ThreadCount::ENVIRONMENT, "lots", 1);  // not a count: automatic
    EXPECT_EQ(ThreadCount::threads(), ThreadCount::automatic());
    setenv(ThreadCount::ENVIRONMENT, "0", 1);
    EXPECT_EQ(ThreadCount::threads(), ThreadCount::automatic());
}

// `taskset -c 0` narrows the process to one processor: one thread.
TEST_F(ThreadCountTest, AutomaticFollowsTheAffinity) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(ThreadCount::automatic(), std::min(CPU_COUNT(&before), ThreadCount::MAX));
    // Takes the lowest processor in the current mask, since processor 0 may not be in it.
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(ThreadCount::automatic(), 1);
    EXPECT_EQ(ThreadCount::threads(), 1);
    // Puts the old mask back, or later tests in this process would see one processor.
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}
