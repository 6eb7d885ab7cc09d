#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/tests/UiFixture.h"

namespace engine {

// The widget tests' running scene with one layer and pictures made in
// memory, plus scene files written to a folder of the test's own.
class SceneFileFixture : public UiFixture {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("csb-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        UiFixture::SetUp();
    }
    void TearDown() override {
        UiFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // Writes a scene file and returns its path.
    std::string writeScene(const std::string& name, const std::string& text) {
        std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

private:
    std::filesystem::path folder_;
};

}  // namespace engine
