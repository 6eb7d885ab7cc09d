/*
 * Checks how a list of command-line words becomes an Options value, by calling Options::parse and
 * reading the fields back. A good list returns true and fills the object; a bad one returns false
 * and leaves a message in the error string, which the tests match by substring. Some results are
 * derived from others: the trace path follows the output folder unless it is given, and the seed
 * can follow the clock.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "Options.h"

using namespace engine;

TEST(Options, DefaultsWithoutArguments) {
    Options o;
    std::string error;
    ASSERT_TRUE(Options::parse({}, o, error));
    EXPECT_EQ(o.scenario, "");
    EXPECT_EQ(o.tracePath(), "out/trace.jsonl");
    EXPECT_EQ(o.seed, Options::kDefaultSeed);
    EXPECT_EQ(o.clockMillis, 1717405200000LL);  // 2024-06-03T09:00:00Z
    EXPECT_EQ(o.clockOffsetMinutes, 0);
}

TEST(Options, EveryOptionInBothSpellings) {
    Options o;
    std::string error;
    ASSERT_TRUE(Options::parse({"--trace", "t.jsonl", "--out=o", "--resources", "r", "--writable=w", "--seed", "42",
                                "--clock=2024-01-02T03:04:05+01:00", "--setting", "a=b=c", "--setting=url=",
                                "scene.play"},
                               o, error))
        << error;
    EXPECT_EQ(o.tracePath(), "t.jsonl");
    EXPECT_EQ(o.out, "o");
    EXPECT_EQ(o.resources, "r");
    EXPECT_EQ(o.writable, "w");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clockOffsetMinutes, 60);
    // 03:04:05 at +01:00 is 02:04:05 UTC, and clockMillis holds that UTC instant; the offset is
    // kept apart, as 60 minutes, in clockOffsetMinutes.
    EXPECT_EQ(o.clockMillis, 1704161045000LL);
    ASSERT_EQ(o.settings.size(), 2u);
    // The first = ends the key and later ones belong to the value, so a=b=c gives a and b=c.
    // Settings stay in the order they were given.
    EXPECT_EQ(o.settings[0], std::make_pair(std::string("a"), std::string("b=c")));
    EXPECT_EQ(o.settings[1], std::make_pair(std::string("url"), std::string("")));
    EXPECT_EQ(o.scenario, "scene.play");
}

// A launch seeds from its clock; a given seed wins whatever the order.
TEST(Options, TheSeedComesFromTheSeedElseTheClockElseTheDefault) {
    struct Case {
        std::vector<std::string> args;
        uint32_t seed;
    };
    // The clock seeds in whole seconds: 1704161045000 ms gives 1704161045. A seed of 0 counts as
    // given, so the clock does not replace it.
    const Case cases[] = {
        {{}, Options::kDefaultSeed},
        {{"--clock", "2024-01-02T03:04:05+01:00"}, 1704161045u},
        {{"--clock", "2024-01-02T03:04:05+01:00", "--seed", "9"}, 9u},
        {{"--seed", "0", "--clock", "2024-01-02T03:04:05Z"}, 0u},
        {{"--window", "--seed", "5"}, 5u},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(Options::parse(c.args, o, error)) << error;
        EXPECT_EQ(o.seed, c.seed) << (c.args.empty() ? "no options" : c.args[0]);
    }
}

TEST(Options, TraceFollowsTheOutputFolder) {
    Options o;
    std::string error;
    ASSERT_TRUE(Options::parse({"--out", "run1"}, o, error));
    EXPECT_EQ(o.tracePath(), "run1/trace.jsonl");
}

TEST(Options, BadArgumentsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Values are checked for range as well as form: 4294967296 is 2^32, one more than a uint32_t
    // holds, and 2023 had no 29 February. The flag --mute accepts no value, so --mute=yes is
    // refused as an unknown option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs an integer"},
        {{"--seed", "4294967296"}, "--seed needs an integer"},
        {{"--seed", "12x"}, "--seed needs an integer"},
        {{"--clock", "yesterday"}, "--clock needs an ISO-8601 time"},
        {{"--clock", "2023-02-29"}, "--clock needs an ISO-8601 time"},
        {{"--setting", "novalue"}, "--setting needs KEY=VALUE"},
        {{"--setting", "=v"}, "--setting needs KEY=VALUE"},
        {{"--out="}, "--out needs a value"},
        {{"a.play", "b.play"}, "only one scenario"},
        {{"--window=750"}, "--window needs a size"},
        {{"--window=0x100"}, "--window needs a size"},
        {{"--window=x100"}, "--window needs a size"},
        {{"--window=100x-5"}, "--window needs a size"},
        {{"--window=999999x100"}, "--window needs a size"},
        {{"--mute=yes"}, "unknown option --mute"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(Options::parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// --window takes no value of its own: the word after it is the scenario.
TEST(Options, WindowAndMuteAreFlags) {
    Options o;
    std::string error;
    ASSERT_TRUE(Options::parse({"--window", "s.play", "--mute"}, o, error)) << error;
    EXPECT_TRUE(o.window);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.scenario, "s.play");
    EXPECT_EQ(o.windowWidth, 0);
    // This parses into the object used above. There mute became true and here it must be false
    // again, so parse may not let values from an earlier call show through.
    ASSERT_TRUE(Options::parse({"--window=640x960"}, o, error)) << error;
    EXPECT_TRUE(o.window);
    EXPECT_FALSE(o.mute);
    EXPECT_EQ(o.windowWidth, 640);
    EXPECT_EQ(o.windowHeight, 960);
}
