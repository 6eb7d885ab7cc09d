#include <gtest/gtest.h>

#include "IsoTime.h"
#include "Options.h"

using namespace engine;

TEST(Options, DefaultsWithoutArguments) {
    Options o;
    std::string error;
    ASSERT_TRUE(Options::parse({}, o, error));
    EXPECT_EQ(o.scenario, "");
    EXPECT_EQ(o.tracePath(), "out/trace.jsonl");
    EXPECT_EQ(o.seed, Options::kDefaultSeed);
    IsoTime defaultClock;
    ASSERT_TRUE(IsoTime::parse(Options::kDefaultClock, defaultClock, error));
    EXPECT_EQ(o.clock.epochMilliseconds, defaultClock.epochMilliseconds);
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
    EXPECT_EQ(o.clock.utcOffsetMinutes, 60);
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0], std::make_pair(std::string("a"), std::string("b=c")));
    EXPECT_EQ(o.settings[1], std::make_pair(std::string("url"), std::string("")));
    EXPECT_EQ(o.scenario, "scene.play");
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
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs an integer"},
        {{"--seed", "4294967296"}, "--seed needs an integer"},
        {{"--seed", "12x"}, "--seed needs an integer"},
        {{"--clock", "yesterday"}, "not an ISO-8601 time"},
        {{"--setting", "novalue"}, "--setting needs KEY=VALUE"},
        {{"--setting", "=v"}, "--setting needs KEY=VALUE"},
        {{"--out="}, "--out needs a value"},
        {{"a.play", "b.play"}, "only one scenario"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(Options::parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(IsoTime, ParsesDatesTimesAndZones) {
    struct Case {
        const char* text;
        long long ms;
        int offset;
    };
    const Case cases[] = {
        {"1970-01-01", 0, 0},
        {"1970-01-01T00:00:01Z", 1000, 0},
        {"2000-03-01T00:00:00Z", 951868800000LL, 0},
        {"2024-02-29T12:30:00.250Z", 1709209800250LL, 0},
        {"2024-06-03T09:00:00+02:00", 1717398000000LL, 120},
        {"2024-06-03T09:00-0530", 1717425000000LL, -330},
        {"1969-12-31T23:59:59Z", -1000, 0},
    };
    for (const Case& c : cases) {
        IsoTime t;
        std::string error;
        ASSERT_TRUE(IsoTime::parse(c.text, t, error)) << c.text << ": " << error;
        EXPECT_EQ(t.epochMilliseconds, c.ms) << c.text;
        EXPECT_EQ(t.utcOffsetMinutes, c.offset) << c.text;
    }
}

TEST(IsoTime, RefusesMalformedAndImpossibleTimes) {
    for (const char* text : {"", "2024", "2024-6-3", "2024-06-03T9:00", "2024-06-03T09:00:00X", "2023-02-29",
                             "2024-13-01", "2024-06-03T24:00", "2024-06-03T09:60", "2024-06-03T09:00+15:00",
                             "2024-06-03T09:00:00.", "2024-06-03T09:00:00Z trailing"}) {
        IsoTime t;
        std::string error;
        EXPECT_FALSE(IsoTime::parse(text, t, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
