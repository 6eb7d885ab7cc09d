#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "director/Director.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace engine {

// A running scene with one layer, scene files written to a folder of the
// test's own, and pictures made in memory.
class SceneFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("csb-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        director->setFrameSize(Size(750, 1334));
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->mainLoop();
    }
    void TearDown() override {
        director->reset();
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        std::filesystem::remove_all(folder_);
    }

    // Writes a scene file and returns its path.
    std::string writeScene(const std::string& name, const std::string& text) {
        std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A picture of w x h pixels known under `name` (no file on disk).
    static void picture(const std::string& name, int w, int h) {
        std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 255);
        Image* image = Image::create();
        image->initWithRawData(pixels.data(), pixels.size(), w, h);
        TextureCache::getInstance()->addImage(image, name);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop();
    }

    Director* director = Director::getInstance();
    Layer* layer = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
