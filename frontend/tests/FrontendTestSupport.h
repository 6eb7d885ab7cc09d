/*
 * Gives each front-end test a clean engine and helpers to put nodes on stage, advance time and
 * make pictures. SetUp points the file system at temporary folders and resets the shared
 * singletons, and TearDown resets them again, so that state does not leak into the next test. A
 * derived fixture that overrides SetUp has to call this one first, because files written earlier
 * would not have the folders in place.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/platform/tests/TempDir.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "hostapi/HostState.h"
#include "hostapi/Settings.h"
#include "image/Image.h"
#include "image/SpriteFrame.h"
#include "image/SpriteFrameCache.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "network/HttpClient.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "services/MivoAds.h"

// Resource and writable folders of their own, a fresh director, store, host
// state and audio engine, no network, a 750 x 1334 window at scale 1, and the
// log lines written while the test runs.
class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace engine;
        MainThreadQueue::getInstance().setMainThread();
        FileUtils::getInstance()->setResourceRoot(resources.path());
        FileUtils::getInstance()->setWritablePath(writable.path());
        Director::getInstance()->reset();
        AudioEngine::reset();
        HostState::reset();
        Settings::clear();
        Device::reset();
        HttpClient::getInstance()->setNetworkEnabled(false);
        clearCaches();
        // Lib fields are static and keep what an earlier test wrote, so the ones that layout and
        // sound depend on are set again here.
        Lib::window_object = Size(750, 1334);
        Lib::scale_of_sprite = 1;
        Lib::enable_sound = true;
    }
    void TearDown() override {
        using namespace engine;
        // A home screen takes the ads layer under itself: give it back first.
        MivoAds::getInstance()->moveToParent(nullptr);
        // Work still queued for the main thread runs now, while the director and the file
        // singletons exist, and not in the middle of a later test.
        MainThreadQueue::getInstance().drain();
        Director::getInstance()->reset();
        clearCaches();
        AudioEngine::reset();
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }

    static void clearCaches() {
        // The pool is emptied first, since objects waiting in it may still hold frames or
        // textures; the frames then go before the textures they refer to.
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient that falls just short of a whole
    // number does not lose one: 1.9 s gives 95.5, cut to 95 frames.
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // A scene on stage holding the node, so its listeners and actions run.
    static engine::Scene* stage(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
        // The director takes up the scene in its main loop, so one frame has to pass before the
        // node is really running.
        runFrames(1);
        return scene;
    }

    void writePicture(const std::string& relative, int width, int height) const {
        // Four bytes a pixel, so a 10 x 20 picture takes 800 bytes.
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 200);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), width, height);
        const std::vector<unsigned char> png = image->encodePng(true);
        // The string is built from a range because PNG data contains zero bytes, at which a C
        // string would end.
        resources.write(relative, std::string(png.begin(), png.end()));
    }

    // A white sprite frame of that size in the frame cache, as a loaded sheet leaves it.
    static void addFrame(const std::string& name, int width, int height) {
        using namespace engine;
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
        RefPtr<Image> image(Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), width, height);
        // The key contains the frame name, so frames with different names get textures of their
        // own.
        Texture2D* texture = TextureCache::getInstance()->addImage(image.get(), "frame:" + name);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name);
    }

    static std::string plistDocument(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    }

    bool logged(const std::string& line) const { return log.contains(line); }

    // gtest makes a new fixture object for each test and destroys it after TearDown, so the
    // folders are still there while TearDown runs.
    TempDir resources;
    TempDir writable;
    engine::LogCapture log;
};
