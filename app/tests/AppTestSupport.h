#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/platform/tests/TempDir.h"
#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

// Resources and a writable folder of their own, empty caches, a fresh
// director, the test thread as main thread; helpers to write pictures, sheets
// and preload lists, and to run frames.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::getInstance().setMainThread();
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::Director::getInstance()->reset();
        clearCaches();
    }
    void TearDown() override {
        engine::MainThreadQueue::getInstance().drain();
        engine::Director::getInstance()->reset();
        clearCaches();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    static void clearCaches() {
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }

    void writePicture(const std::string& relative, int width, int height) const {
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 200);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), width, height);
        const std::vector<unsigned char> png = image->encodePng(true);
        resources.write(relative, std::string(png.begin(), png.end()));
    }

    // A sheet "<stem>.plist" + "<stem>.png" with one 4 x 4 frame per name.
    void writeSheet(const std::string& stem, const std::vector<std::string>& frames) const {
        std::string entries;
        int x = 0;
        for (const std::string& name : frames) {
            const std::string rect = "{{" + std::to_string(x) + ",0},{4,4}}";
            entries += "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                       "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                       "<key>sourceSize</key><string>{4,4}</string></dict>";
            x += 4;
        }
        const std::string picture = stem.substr(stem.find_last_of('/') + 1) + ".png";
        resources.write(stem + ".plist", plistDocument("<dict><key>frames</key><dict>" + entries +
                                                       "</dict><key>metadata</key><dict><key>format</key>"
                                                       "<integer>2</integer><key>textureFileName</key><string>" +
                                                       picture + "</string></dict></dict>"));
        writePicture(stem + ".png", x > 0 ? x : 4, 4);
    }

    void writeList(const std::string& plist, const std::vector<std::string>& entries) const {
        std::string items;
        for (const std::string& entry : entries) items += "<string>" + entry + "</string>";
        resources.write(plist, plistDocument("<array>" + items + "</array>"));
    }

    static std::string plistDocument(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    }

    TempDir resources;
    TempDir writable;
};
