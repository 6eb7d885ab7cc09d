/*
 * Shared support for the label tests: a renderer that records draw calls instead of drawing, and a
 * fixture that sets up the font files and the process-wide state. A test visits a label with the
 * renderer and then inspects the recorded batches. The fixture empties the font and texture caches
 * before and after a test, so results do not depend on which test ran earlier.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "core/scene/Renderer.h"
#include "image/Image.h"
#include "image/TextureCache.h"
#include "label/BMFontConfiguration.h"
#include "label/TrueTypeFont.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

namespace engine {

// Keeps every triangle it is given, as drawn (node space) with its texture.
class RecordingRenderer : public Renderer {
public:
    // One draw call. The texture is a plain pointer that the batch does not keep alive, so inspect
    // it while the label and caches still exist.
    struct Batch {
        Texture2D* texture;
        std::vector<QuadVertex> vertices;
        AffineTransform transform;
    };

    void drawQuad(Texture2D* texture, const Quad& q, const AffineTransform& t, const BlendFunc&, float) override {
        // Two triangles per quad. Index 0 is the bottom left corner and index 3 the top right,
        // which drawnCoverage() relies on.
        batches.push_back({texture, {q.bl, q.br, q.tl, q.tr, q.tl, q.br}, t});
    }
    void drawTriangles(Texture2D* texture, const QuadVertex* v, size_t n, const AffineTransform& t,
                       const BlendFunc&, float) override {
        // Copies the vertices, so the batch stays valid whatever the caller does with its array.
        batches.push_back({texture, std::vector<QuadVertex>(v, v + n), t});
    }
    // Solid rectangles are left out, so batch counts cover textured drawing alone.
    void drawSolidRect(const Rect&, const Color4B&, const AffineTransform&, const BlendFunc&, float) override {}

    std::vector<Batch> batches;
};

// The mini font fixture (and its 64 x 32 page picture) in a scratch resource
// folder; the test thread as main thread.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(resources_.path() + "fonts");
        std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/fixtures/mini.fnt",
                                   resources_.path() + "fonts/mini.fnt");
        resources_.write("fonts/mini.png", pagePicture());
        MainThreadQueue::getInstance().setMainThread();
        FileUtils::getInstance()->setResourceRoot(resources_.path());
        // The caches are emptied once the new root is set, so fonts and textures are read from
        // this test's folder.
        BMFontConfiguration::purgeCache();
        TrueTypeFont::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        // Autoreleased labels go first, while the caches and file access they may use are still
        // there.
        AutoreleasePool::getInstance().clear();
        BMFontConfiguration::purgeCache();
        TrueTypeFont::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::destroyInstance();
    }

    // The font's page: 64 x 32 opaque white, as PNG bytes.
    static std::vector<unsigned char> pagePicture() {
        std::vector<unsigned char> pixels(64 * 32 * 4, 255);
        RefPtr<Image> image(Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), 64, 32);
        return image->encodePng(true);
    }

    TempDir resources_{"label-test"};
};

}  // namespace engine
