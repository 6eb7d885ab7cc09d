/*
 * Gives the image tests a common fixture that points file access at scratch folders and empties
 * the texture and frame caches around each test, so no test sees what another left in these
 * singletons. Its helpers paint an image from a function or write a ready PNG under the resource
 * root.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "image/EncryptedTexture.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

// Resources in a scratch folder, empty caches, the test thread as main thread.
class ImageModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::getInstance().setMainThread();
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        // Queued work runs first, while the caches and paths it may use are still in place.
        // FileUtils goes last, and the next SetUp sets both paths again.
        engine::MainThreadQueue::getInstance().drain();
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::EncryptedTexture::clearEncryptionKey();
        engine::FileUtils::destroyInstance();
    }

    // An owned image whose pixel (x, y) is paint(x, y).
    static engine::RefPtr<engine::Image> makeImage(int w, int h,
                                                   const std::function<engine::Color4B(int, int)>& paint) {
        std::vector<unsigned char> pixels;
        // Rows go in from the top, so pixel (x, y) starts at byte (y * w + x) * 4.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                engine::Color4B c = paint(x, y);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        engine::RefPtr<engine::Image> image(engine::Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), w, h);
        return image;
    }

    // A w x h PNG under the resource root with a colour gradient and real alpha.
    std::string writePng(const std::string& relative, int w, int h) {
        // The casts wrap in larger pictures: x = 37 gives 259, stored as 3.
        auto image = makeImage(w, h, [](int x, int y) {
            return engine::Color4B(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 90,
                                   static_cast<uint8_t>((x + y) % 2 ? 255 : 64));
        });
        return resources.write(relative, image->encodePng(true));
    }

    // As members, the folders exist before SetUp hands out their paths and go away after TearDown.
    TempDir resources{"image-test"};
    TempDir writable{"image-test"};
};
