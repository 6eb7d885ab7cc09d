#pragma once

#include <string>

#include "platform/testsupport/TempDir.h"
#include "ui/tests/UiFixture.h"

namespace engine {

// The widget tests' running scene with one layer and pictures made in
// memory, plus scene files written to a folder of the test's own.
class SceneFileFixture : public UiFixture {
protected:
    // Writes a scene file and returns its path.
    std::string writeScene(const std::string& name, const std::string& text) { return folder_.write(name, text); }

private:
    TempDir folder_{"csb-test"};
};

}  // namespace engine
