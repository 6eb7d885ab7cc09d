#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "platform/testsupport/TempDir.h"
#include "services/Lib.h"
#include "services/MivoAds.h"
#include "tests/support/StoreAside.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestReset.h"

// Resource and writable folders of their own, a fresh director, store, host
// state and audio engine, no network, a 750 x 1334 window at scale 1, and the
// log lines written while the test runs.
class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace engine;
        TestReset::all();
        FileUtils::getInstance()->setResourceRoot(resources.path());
        writable.use();
        HttpClient::getInstance()->setNetworkEnabled(false);
        Lib::window_object = Size(750, 1334);
        Lib::scale_of_sprite = 1;
        Lib::enable_sound = true;
    }
    void TearDown() override {
        // A home screen takes the ads layer under itself: give it back first.
        MivoAds::getInstance()->moveToParent(nullptr);
        TestReset::all();
    }

    static void clearCaches() {
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // A scene on stage holding the node, so its listeners and actions run.
    static engine::Scene* stage(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    void writePicture(const std::string& relative, int width, int height) const {
        TestPictures::writePicture(resources, relative, width, height);
    }
    static void addFrame(const std::string& name, int width, int height) {
        TestPictures::addFrame(name, width, height);
    }
    static std::string plistDocument(const std::string& body) { return TestPictures::plistDocument(body); }

    bool logged(const std::string& line) const { return log.contains(line); }

    TempDir resources;
    StoreAside writable;
    engine::LogCapture log;
};
