/*
 * Gives tests a common fixture that runs the engine on files each test writes for itself. SetUp
 * resets the shared state and points FileUtils at a temporary folder; the writing helpers then
 * fill that folder with pictures, sheets and lists. Frames run when a test calls runFrames, so it
 * decides how much work happens between two checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "platform/testsupport/TempDir.h"
#include "tests/support/StoreAside.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestReset.h"

// Resources and a writable folder of their own, empty caches, a fresh
// director, the test thread as main thread; helpers to write pictures, sheets
// and preload lists, and to run frames.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that nothing it puts back can undo the two folders set after
        // it.
        TestReset::all();
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        writable.use();
    }
    void TearDown() override { TestReset::all(); }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }

    void writePicture(const std::string& relative, int width, int height) const {
        TestPictures::writePicture(resources, relative, width, height);
    }

    // A sheet "<stem>.plist" + "<stem>.png" with one 4 x 4 frame per name.
    void writeSheet(const std::string& stem, const std::vector<std::string>& frames) const {
        std::string entries;
        int x = 0;
        for (const std::string& name : frames) {
            // Frames sit side by side in one row: the second starts at x = 4, the third at x = 8,
            // so three names need a picture 12 pixels wide.
            const std::string rect = "{{" + std::to_string(x) + ",0},{4,4}}";
            entries += "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                       "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                       "<key>sourceSize</key><string>{4,4}</string></dict>";
            x += 4;
        }
        // The sheet names its picture without a folder: "sheets/one" gives "one.png". A stem
        // without a slash stays whole, since npos + 1 wraps to 0.
        const std::string picture = stem.substr(stem.find_last_of('/') + 1) + ".png";
        resources.write(stem + ".plist", plistDocument("<dict><key>frames</key><dict>" + entries +
                                                       "</dict><key>metadata</key><dict><key>format</key>"
                                                       "<integer>2</integer><key>textureFileName</key><string>" +
                                                       picture + "</string></dict></dict>"));
        // A sheet without frames still gets a picture, 4 pixels wide instead of 0.
        writePicture(stem + ".png", x > 0 ? x : 4, 4);
    }

    void writeList(const std::string& plist, const std::vector<std::string>& entries) const {
        std::string items;
        for (const std::string& entry : entries) items += "<string>" + entry + "</string>";
        resources.write(plist, plistDocument("<array>" + items + "</array>"));
    }

    static std::string plistDocument(const std::string& body) { return TestPictures::plistDocument(body); }

    TempDir resources;
    StoreAside writable;
};
