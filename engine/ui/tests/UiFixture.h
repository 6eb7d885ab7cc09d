#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "image/SpriteFrame.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "core/scene/Layer.h"
#include "core/scene/Scene.h"

namespace engine {

// A running scene with one layer, pictures made in memory, and input fed
// through the director's queue one frame at a time.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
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
    }

    // A picture file of w x h pixels under `name` (no file on disk).
    static void picture(const std::string& name, int w, int h) {
        std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 255);
        Image* image = Image::create();
        image->initWithRawData(pixels.data(), pixels.size(), w, h);
        TextureCache::getInstance()->addImage(image, name);
    }
    // A sheet frame of w x h under `name`.
    static void frame(const std::string& name, int w, int h) {
        picture("sheet-for-" + name, w, h);
        Texture2D* texture = TextureCache::getInstance()->getTextureForKey("sheet-for-" + name);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h))), name);
    }

    // Runs fn inside a frame (at its first step), as the game's own calls
    // run, and finishes that frame.
    void duringFrame(const std::function<void()>& fn) {
        MainThreadQueue::getInstance().post(fn);
        director->mainLoop();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop();
    }
    void down(float x, float y, int id = 1) {
        director->getInputQueue()->touchDown(id, Vec2(x, y));
        director->mainLoop();
    }
    void move(float x, float y, int id = 1) {
        director->getInputQueue()->touchMove(id, Vec2(x, y));
        director->mainLoop();
    }
    void up(float x, float y, int id = 1) {
        director->getInputQueue()->touchUp(id, Vec2(x, y));
        director->mainLoop();
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // Down, a move every frame in `steps` equal steps, up at the end.
    void drag(const Vec2& from, const Vec2& to, int steps = 10) {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = from.lerp(to, static_cast<float>(i) / static_cast<float>(steps));
            move(p.x, p.y);
        }
        up(to.x, to.y);
    }

    Director* director = Director::getInstance();
    Layer* layer = nullptr;
};

}  // namespace engine
