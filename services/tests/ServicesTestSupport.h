#pragma once

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "platform/testsupport/TempDir.h"
#include "tests/support/StoreAside.h"
#include "tests/support/TestReset.h"

// A resource folder and a writable folder of their own, a fresh director and
// audio engine, and the trace lines recorded while the test runs.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestReset::all();
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        writable.use();
        engine::Trace::setListener([this](const std::string& line) { traceLines.push_back(line); });
    }
    void TearDown() override { TestReset::all(); }

    // Trace lines of one kind that hold every fragment.
    std::vector<std::string> traced(const std::string& kind, const std::vector<std::string>& fragments = {}) const {
        std::vector<std::string> found;
        for (const std::string& line : traceLines) {
            if (line.find("\"kind\":\"" + kind + "\"") == std::string::npos) continue;
            bool all = true;
            for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    TempDir resources;
    StoreAside writable;
    std::vector<std::string> traceLines;
};
