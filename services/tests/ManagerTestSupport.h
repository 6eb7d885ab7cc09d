/*
 * Gives the manager's tests a world of their own and a record of what happens in it. Calls to the
 * outside are reported as JSON trace lines, which the listener set in SetUp() appends to
 * traceLines, while the ads events go to events. traced() picks one field out of those lines, and
 * adCalls() and the helpers of derived fixtures pair several such lists by position. A derived
 * fixture runs this SetUp() first, builds its manager, then calls clearRecords() so that a test
 * sees just its own calls.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "audio/AudioEngine.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Scene.h"
#include "hostapi/HostState.h"
#include "hostapi/Settings.h"
#include "network/HttpClient.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "platform/testsupport/TempDir.h"
#include "plugins/AdsPlugin.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/MivoAds.h"
#include "services/MivoManager.h"
#include "tests/support/ManagerAside.h"
#include "tests/support/StoreAside.h"
#include "tests/support/TestReset.h"

// A manager of its own for each test (the singleton's clocks and flags would
// carry over from test to test).
class FreshManager : public MivoManager {
public:
    // Running init() here means that building one over an empty store already does the first-run
    // writes.
    FreshManager() { init(); }
    ~FreshManager() override = default;
};

struct SeenEvent {
    std::string name;
    std::string payload;  // "<none>" without one
    long long frame;
};

// Own resource and writable folders, a fresh director, store, host state and
// plug-in stand-ins, the network off, and the trace lines and ads events seen
// while the test runs.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace engine;
        TestReset::all();
        makeTheManagerAside();
        FileUtils::getInstance()->setResourceRoot(resources.path());
        // Must follow makeTheManagerAside(), which on its first call points the writable path at
        // its own folder and would otherwise take it away from this test's store.
        writable.use();
        AdsPlugin::init();
        AnalyticsPlugin::init();
        HttpClient::getInstance()->setNetworkEnabled(false);
        HttpClient::getInstance()->clearCannedResponses();
        MivoAds::getInstance()->initAds();
        // Set after the plug-ins and the ads wrapper are started, so their start-up calls leave
        // nothing in traceLines.
        Trace::setListener([this](const std::string& line) { traceLines.push_back(line); });
        for (const char* name : {"admobInterstialEvent", "admobRewardedVideoEvent", "admobTurnOffSound"}) {
            Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this](EventCustom* e) { record(e); });
        }
    }

    void TearDown() override {
        // The listener holds this fixture's address, so it goes first, before the resets below can
        // trace anything into it.
        engine::Trace::setListener(nullptr);
        TestReset::adsWrapper();
        engine::HttpClient::getInstance()->clearCannedResponses();
        TestReset::all();
    }

    // A running scene holding the ads layer, as a scene base would leave it.
    engine::Scene* stage() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        MivoAds::getInstance()->moveToParent(scene);
        frames(1);
        return scene;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
    }

    std::unique_ptr<FreshManager> manager() { return std::make_unique<FreshManager>(); }

    // The given field of every trace line of a kind, in order.
    std::vector<std::string> traced(const std::string& kind, const char* field) const {
        std::vector<std::string> values;
        for (const std::string& line : traceLines) {
            rapidjson::Document d;
            d.Parse(line.c_str());
            if (d.HasParseError() || !d.IsObject() || kind != d["kind"].GetString()) continue;
            // A line without the field still gets an entry, so lists taken from one kind keep
            // equal length and the same index means the same line in each.
            if (!d.HasMember(field)) {
                values.push_back("<absent>");
            } else if (d[field].IsString()) {
                values.push_back(d[field].GetString());
            } else if (d[field].IsBool()) {
                values.push_back(d[field].GetBool() ? "true" : "false");
            } else if (d[field].IsNull()) {
                values.push_back("null");
            } else if (d[field].IsNumber()) {
                // std::to_string prints six decimals: 1 becomes "1.000000".
                values.push_back(std::to_string(d[field].GetDouble()));
            } else {
                values.push_back("<json>");
            }
        }
        return values;
    }

    // "op unit" of every ads plug-in call.
    std::vector<std::string> adCalls() const {
        std::vector<std::string> ops = traced("ad", "op"), units = traced("ad", "unit"), calls;
        for (size_t i = 0; i < ops.size(); ++i) calls.push_back(ops[i] + " " + units[i]);
        return calls;
    }

    std::vector<SeenEvent> eventsNamed(const std::string& name) const {
        std::vector<SeenEvent> found;
        for (const SeenEvent& e : events)
            if (e.name == name) found.push_back(e);
        return found;
    }

    void clearRecords() {
        traceLines.clear();
        events.clear();
    }

    TempDir resources;
    StoreAside writable;
    std::vector<std::string> traceLines;
    std::vector<SeenEvent> events;

private:
    void record(engine::EventCustom* e) {
        // Listeners get a bare pointer, so each ads event listened to must send a C string or
        // null; the text is copied because the record outlives the call.
        auto* payload = static_cast<const char*>(e->getUserData());
        events.push_back({e->getEventName(), payload ? std::string(payload) : "<none>",
                          engine::Director::getInstance()->getTotalFrames()});
    }
};
