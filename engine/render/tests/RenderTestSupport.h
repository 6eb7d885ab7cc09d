/*
 * Builds small pictures, sprites and render textures from known pixels, and gives tests a fixture
 * that resets the engine's shared objects before and after. Colours pass through an image and a
 * texture into a sprite, and a render pass can then turn that sprite into render texture content.
 * The director, renderer, pool, cache and file helper are singletons, so whatever a test leaves in
 * them would reach the next one.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Color4B.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scene/Sprite.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"
#include "render/CpuRenderer.h"
#include "render/RenderTexture.h"

// A picture from pixels given row by row, top row first.
inline engine::Texture2D* makeTexture(int width, int height, const std::vector<engine::Color4B>& pixels) {
    // `pixels` must hold width * height colours; each becomes four bytes in r, g, b, a order, so a
    // 3 x 2 picture takes 24 bytes.
    std::vector<unsigned char> bytes;
    for (const engine::Color4B& c : pixels) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    engine::Image* image = engine::Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), width, height);
    return engine::Texture2D::createWithImage(image);
}

inline engine::Texture2D* solidTexture(int width, int height, const engine::Color4B& color) {
    return makeTexture(width, height, std::vector<engine::Color4B>(static_cast<size_t>(width) * height, color));
}

// A sprite of a solid picture with its bottom-left corner at (x, y).
inline engine::Sprite* solidSprite(int width, int height, const engine::Color4B& color, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(width, height, color));
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(x, y);
    return sprite;
}

// A render texture holding `pixels` (row by row, top row first) as they are.
inline engine::RenderTexture* renderTextureOf(int width, int height, const std::vector<engine::Color4B>& pixels) {
    engine::RefPtr<engine::Sprite> picture(engine::Sprite::createWithTexture(makeTexture(width, height, pixels)));
    picture->setAnchorPoint(engine::Vec2::ZERO);
    // Source times one plus target times zero replaces the target. Alpha blending onto the empty
    // texture would instead turn an alpha of 128 into 128 * 128 / 255 = 64.
    picture->setBlendFunc({engine::BlendFactor::ONE, engine::BlendFactor::ZERO});
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    target->begin();
    picture->visit();
    target->end();
    // The steps above are merely queued; rendering here, while `picture` is still held, fills the
    // texture before it is returned.
    engine::CpuRenderer::getInstance()->render();
    return target;
}

// Pixel at column x, row y counted from the top.
inline engine::Color4B pixelAt(const engine::Image& image, int x, int y) { return image.getPixel(x, y); }

inline int countNonZeroAlpha(const engine::Image& image) {
    int count = 0;
    const unsigned char* data = image.getData();
    for (int i = 0; i < image.getWidth() * image.getHeight(); ++i) count += data[4 * i + 3] != 0;
    return count;
}

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Color4B. The int casts print channels as numbers, not characters.
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

// A small window, an empty renderer, a scratch writable folder.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(writable_.path());
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setFrameSize(engine::Size(40, 30));
        engine::CpuRenderer::getInstance()->reset();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::CpuRenderer::getInstance()->reset();
        // Lets go of autoreleased objects the test created, which would otherwise live on into the
        // next test.
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Director::getInstance()->setFrameSize(engine::Size(750, 1334));
        engine::FileUtils::destroyInstance();
    }
    const std::string& writable() const { return writable_.path(); }

private:
    TempDir writable_{"render-test"};
};
