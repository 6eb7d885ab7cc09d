/*
 * Checks the settings, device answers and state providers through their public calls. All of them
 * live in process-wide statics that outlast a test, so each test clears the store it uses before
 * relying on its contents.
 */
#include <gtest/gtest.h>

#include "hostapi/HostState.h"
#include "hostapi/ScopedStateProvider.h"
#include "hostapi/Settings.h"
#include "hostapi/StateRegistry.h"
#include "base/Log.h"

using namespace engine;

TEST(Settings, TypedReadsFallBackOnMissingOrMalformedValues) {
    Settings::clear();
    Settings::set("count", "12");
    Settings::set("ratio", "0.5");
    Settings::set("flag", "Yes");
    Settings::set("junk", "12abc");
    LogCapture capture;
    EXPECT_EQ(Settings::getInt("count", 0), 12);
    // Parsing stops at the a of "12abc", and a partly read number counts as malformed, so the
    // answer is 7 and not 12.
    EXPECT_EQ(Settings::getInt("junk", 7), 7);
    EXPECT_EQ(Settings::getInt("missing", 3), 3);
    // "0.5" is a number but not an integer: the read stops at the point and gives the fallback
    // instead of 0.
    EXPECT_EQ(Settings::getInt("ratio", -1), -1);
    EXPECT_DOUBLE_EQ(Settings::getDouble("ratio", 0), 0.5);
    EXPECT_DOUBLE_EQ(Settings::getDouble("junk", 2.5), 2.5);
    EXPECT_TRUE(Settings::getBool("flag", false));
    EXPECT_FALSE(Settings::getBool("junk", false));
    EXPECT_TRUE(capture.contains("setting junk is not an integer"));
    EXPECT_EQ(Settings::get("missing", "dflt"), "dflt");
    Settings::set("count", "13");
    EXPECT_EQ(Settings::get("count"), "13");
    Settings::clear();
    EXPECT_FALSE(Settings::has("count"));
}

TEST(Settings, ValuesAreNeverLogged) {
    Settings::clear();
    Settings::set("key", "s3cret");
    LogCapture capture;
    // The value is neither an integer nor a boolean word, so both reads take their logging path
    // and the loop has lines to search.
    Settings::getInt("key", 0);
    Settings::getBool("key", false);
    for (const std::string& line : capture.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos);
    Settings::clear();
}

TEST(HostState, DefaultsAndScenarioAnswers) {
    HostState::reset();
    EXPECT_TRUE(HostState::isOnline());
    EXPECT_FALSE(HostState::isAppInstalled("market://x"));
    EXPECT_FALSE(HostState::hasAdAvailability("ads_rewarded"));
    // The unit is not named yet, so the fallback answers. Further down the same call with the same
    // fallback gives false, because a stated answer wins.
    EXPECT_TRUE(HostState::isAdAvailable("ads_rewarded", true));
    HostState::setOnline(false);
    HostState::setAppInstalled("market://x", true);
    HostState::setAdAvailable("ads_rewarded", false);
    EXPECT_FALSE(HostState::isOnline());
    EXPECT_TRUE(HostState::isAppInstalled("market://x"));
    EXPECT_FALSE(HostState::isAdAvailable("ads_rewarded", true));
    HostState::reset();
    EXPECT_TRUE(HostState::isOnline());
}

TEST(StateRegistry, MergesProvidersInRegistrationOrder) {
    StateRegistry::clear();
    EXPECT_EQ(StateRegistry::toJson(), "{}");
    StateRegistry::registerProvider("run", [](StateRegistry::Fields& f) {
        f.set("index_of_char", 3);
        f.set("name", "KAMI");
        f.set("list", TraceValue::json("[1,2]"));
    });
    StateRegistry::registerProvider("sound", [](StateRegistry::Fields& f) {
        f.set("enable_sound", true);
        // Set by both providers: the key stays first, where "run" put it, and takes the later
        // value 4.
        f.set("index_of_char", 4);
        f.set("scale", 0.5);
    });
    EXPECT_EQ(StateRegistry::toJson(),
              R"({"index_of_char":4,"name":"KAMI","list":[1,2],"enable_sound":true,"scale":0.5})");
    // The new "run" keeps the old one's turn before "sound". Its null is therefore overwritten by
    // 4 and shows only once "sound" is gone, while name and list vanish with the replaced
    // provider.
    StateRegistry::registerProvider("run", [](StateRegistry::Fields& f) { f.set("index_of_char", nullptr); });
    EXPECT_EQ(StateRegistry::toJson(), R"({"index_of_char":4,"enable_sound":true,"scale":0.5})");
    StateRegistry::unregisterProvider("sound");
    EXPECT_EQ(StateRegistry::toJson(), R"({"index_of_char":null})");
    EXPECT_TRUE(StateRegistry::hasProvider("run"));
    StateRegistry::clear();
}

TEST(StateRegistry, AProviderMayUnregisterItselfWhileAsked) {
    StateRegistry::clear();
    StateRegistry::registerProvider("once", [](StateRegistry::Fields& f) {
        f.set("a", 1);
        // Erases the registered entry while a copy of it is running. The field set before still
        // reaches this result, and the next one is empty.
        StateRegistry::unregisterProvider("once");
    });
    EXPECT_EQ(StateRegistry::toJson(), R"({"a":1})");
    EXPECT_EQ(StateRegistry::toJson(), "{}");
}

// Two instances of one scene overlap in a fade: the old one leaving after the
// new one came must not take the new one's provider away.
TEST(ScopedStateProvider, ALateLeaverKeepsTheProviderThatReplacedIt) {
    StateRegistry::clear();
    {
        ScopedStateProvider oldGame;
        oldGame.begin("Game", [](StateRegistry::Fields& f) { f.set("Game::score", 4); });
        ScopedStateProvider newGame;
        newGame.begin("Game", [](StateRegistry::Fields& f) { f.set("Game::score", 0); });
        // The name now holds newGame's registration, so oldGame's number no longer matches and the
        // entry stays. oldGame still turns inactive, which leaves its destructor nothing to do.
        oldGame.end();
        EXPECT_FALSE(oldGame.isActive());
        EXPECT_EQ(StateRegistry::toJson(), R"({"Game::score":0})");
    }
    // The holders' destructors took the rest away.
    EXPECT_EQ(StateRegistry::toJson(), "{}");
    ScopedStateProvider again;
    again.begin("Game", [](StateRegistry::Fields& f) { f.set("a", 1); });
    // Beginning under another name first ends "Game", which is why the key a is missing below. The
    // quotes inside the second text must come out escaped.
    again.begin("Other", [](StateRegistry::Fields& f) { f.setTexts("b", {"x", "say \"y\""}); });
    EXPECT_EQ(StateRegistry::toJson(), R"({"b":["x","say \"y\""]})");
    // The holder is still active here; its destructor then looks for a name that is gone and
    // changes nothing.
    StateRegistry::clear();
}
