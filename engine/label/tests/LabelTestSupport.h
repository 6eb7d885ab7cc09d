#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BMFontConfiguration.h"
#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "image/Image.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "scene/Renderer.h"

namespace engine {

// Keeps every triangle it is given, as drawn (node space) with its texture.
class RecordingRenderer : public Renderer {
public:
    struct Batch {
        Texture2D* texture;
        std::vector<QuadVertex> vertices;
        AffineTransform transform;
    };

    void drawQuad(Texture2D* texture, const Quad& q, const AffineTransform& t, const BlendFunc&, float) override {
        batches.push_back({texture, {q.bl, q.br, q.tl, q.tr, q.tl, q.br}, t});
    }
    void drawTriangles(Texture2D* texture, const QuadVertex* v, size_t n, const AffineTransform& t,
                       const BlendFunc&, float) override {
        batches.push_back({texture, std::vector<QuadVertex>(v, v + n), t});
    }
    void drawSolidRect(const Rect&, const Color4B&, const AffineTransform&, const BlendFunc&, float) override {}

    std::vector<Batch> batches;
};

// The mini font fixture (and its 64 x 32 page picture) in a scratch resource
// folder; the test thread as main thread.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/label-test-XXXXXX";
        root_ = std::string(mkdtemp(pattern)) + "/";
        std::filesystem::create_directories(root_ + "fonts");
        std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/fixtures/mini.fnt", root_ + "fonts/mini.fnt");
        writePage(root_ + "fonts/mini.png");
        MainThreadQueue::getInstance().setMainThread();
        FileUtils::getInstance()->setResourceRoot(root_);
        BMFontConfiguration::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        AutoreleasePool::getInstance().clear();
        BMFontConfiguration::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::destroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static void writePage(const std::string& path) {
        std::vector<unsigned char> pixels(64 * 32 * 4, 255);
        RefPtr<Image> image(Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), 64, 32);
        const std::vector<unsigned char> png = image->encodePng(true);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
    }

    std::string root_;
};

}  // namespace engine
