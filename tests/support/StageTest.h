#pragma once

#include <string>
#include <vector>

#include "base/Trace.h"
#include "core/scheduler/Scheduler.h"
#include "data/Constants.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/GameManager.h"
#include "tests/support/FrontendTest.h"

// The front-end fixture plus: the trace lines of the test, the run state of
// Lib as a fresh start leaves it (with no ads banner), and helpers for the
// roads between scenes.
class StageTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        engine::Trace::setListener([this](const std::string& line) { traceLines.push_back(line); });
        Lib::ads_height = 0;
        Lib::string_for_font_language = "fonts/font_en.fnt";
        engine::HostState::setOnline(true);
        // Another test may have left the plug-in reset after the manager's one set-up.
        engine::AnalyticsPlugin::init();
    }

    // Chooser skeletons of every character whose "done" lasts 2 s and "out"
    // 1.5 s, with the begin and idle animations of the proposals.
    void writeChooserSkeletons() const {
        std::string animations = R"("idle":)" + turn(2) + R"(,"done":)" + turn(2) + R"(,"out":)" + turn(1.5f);
        for (const char* stem : {"GP1", "GP2_1", "GP2_2", "GP2_3", "GP2_4", "GP2_5", "GP3", "GP4"}) {
            animations += std::string(",\"") + stem + "_begin\":" + turn(1.2f);
            animations += std::string(",\"") + stem + "_idle\":" + turn(2);
        }
        // One 400 x 700 region standing on the origin, so the character takes taps.
        const std::string json =
            R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],)"
            R"("skins":{"default":{"body":{"body":{"type":"region","y":350,"width":400,"height":700}}}},)"
            R"("animations":{)" + animations + "}}";
        for (const std::string& name : LIST_CHARACTER) resources.write("images/spine/" + name + ".json", json);
    }

    // A finger down and up at window points, a frame each.
    static void touch(const engine::Vec2& down, const engine::Vec2& up) {
        engine::Director::getInstance()->getInputQueue()->touchDown(1, down);
        runFrames(1);
        engine::Director::getInstance()->getInputQueue()->touchUp(1, up);
        runFrames(1);
    }
    static void tapAt(const engine::Vec2& point) { touch(point, point); }

    // Analytics events sent so far, in order.
    std::vector<std::string> events() const { return fieldsOf("analytics", "name"); }
    // The main layer classes of every scene change so far, in order.
    std::vector<std::string> sceneChanges() const { return fieldsOf("scene", "scene"); }
    int count(const std::string& kind, const std::string& fragment) const {
        int found = 0;
        for (const std::string& line : traceLines)
            if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos && line.find(fragment) != std::string::npos)
                ++found;
        return found;
    }

    std::vector<std::string> traceLines;

private:
    static std::string turn(float seconds) {
        return R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)" + std::to_string(seconds) +
               R"(,"angle":10}]}}})";
    }

    std::vector<std::string> fieldsOf(const std::string& kind, const std::string& field) const {
        std::vector<std::string> values;
        const std::string key = "\"" + field + "\":\"";
        for (const std::string& line : traceLines) {
            if (line.find("\"kind\":\"" + kind + "\"") == std::string::npos) continue;
            const size_t at = line.find(key);
            if (at == std::string::npos) continue;
            const size_t begin = at + key.size();
            values.push_back(line.substr(begin, line.find('"', begin) - begin));
        }
        return values;
    }
};
