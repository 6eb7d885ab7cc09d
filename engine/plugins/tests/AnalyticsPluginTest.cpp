/*
 * Checks the trace lines and log messages that the static calls of AnalyticsPlugin give, before
 * and after init. The fixture starts each test with a freshly initialised plug-in and a trace
 * listener that collects every line, cut down to its stable part, in the order it is traced. The
 * tests then compare that list, or search it for kinds that must be absent.
 */
#include "plugins/AnalyticsPlugin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Trace.h"

using namespace engine;

namespace {

class AnalyticsPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsPlugin::reset();
        AnalyticsPlugin::init();
        // Set after init, so nothing traced by reset or init gets into the list. A traced line
        // without a "kind" field would make substr throw std::out_of_range.
        Trace::setListener([this](const std::string& line) { lines.push_back(kindAndFields(line)); });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        Trace::setListener(nullptr);
        AnalyticsPlugin::reset();
    }
    // The line from its kind on (frame and time vary).
    static std::string kindAndFields(const std::string& line) { return line.substr(line.find("\"kind\"")); }

    std::vector<std::string> lines;
};

TEST_F(AnalyticsPluginTest, EventsGiveALinePerParameterAndScreensOneLine) {
    AnalyticsPlugin::logEvent("show_ads_inter", "Mivo", "Mivo");
    // Given as tool, color but expected as color, tool: the lines follow the order of the keys,
    // not the order written here.
    AnalyticsPlugin::logEvent("pick", {{"tool", "drill"}, {"color", "red"}});
    AnalyticsPlugin::logEvent("no_params");
    AnalyticsPlugin::logEvent("empty_value", "level", "");
    AnalyticsPlugin::setScreenName("HomeScene", "HomeScene");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"("kind":"analytics","name":"show_ads_inter","param":"Mivo","value":"Mivo"})",
                         R"("kind":"analytics","name":"pick","param":"color","value":"red"})",
                         R"("kind":"analytics","name":"pick","param":"tool","value":"drill"})",
                         R"("kind":"analytics","name":"no_params","param":"","value":""})",
                         R"("kind":"analytics","name":"empty_value","param":"level","value":""})",
                         R"("kind":"screen","name":"HomeScene","class":"HomeScene"})",
                     }));
}

TEST_F(AnalyticsPluginTest, CallsBeforeInitAreLoggedAndDropped) {
    // Undoes the init done by SetUp; the listener stays in place, so a line traced by a dropped
    // call would still be seen.
    AnalyticsPlugin::reset();
    LogCapture logs;
    AnalyticsPlugin::logEvent("early", "p", "v");
    AnalyticsPlugin::setScreenName("Loading", "Loading");
    EXPECT_TRUE(logs.contains("analytics: event 'early' dropped: the plug-in is not initialised"));
    // Looks only for the two kinds, so trace lines of other kinds do not fail the test.
    for (const std::string& line : lines) EXPECT_EQ(line.find("\"kind\":\"analytics\""), std::string::npos) << line;
    for (const std::string& line : lines) EXPECT_EQ(line.find("\"kind\":\"screen\""), std::string::npos) << line;
}

}  // namespace
