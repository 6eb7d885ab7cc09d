/*
 * Supplies what the tests in this folder share: a renderer that stores calls instead of drawing,
 * an area measure for the stored triangles, and a fixture with a running scene. A test derives
 * from StageTest, adds nodes to scene_, advances time with runFrames() and then draws into a
 * RecordingRenderer to inspect its calls. The engine's singletons outlive a single test, so SetUp
 * and TearDown prepare and empty them around each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scene/Renderer.h"
#include "core/scene/Scene.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

namespace engine {

// Keeps what it is given, in call order: triangles (node space, with the
// transform) and the clip steps.
class RecordingRenderer : public Renderer {
public:
    // The threshold and the inverted flag are filled in for "stencil" only. The texture pointer
    // does not own, so it is good for comparison while the test keeps the texture alive.
    struct Call {
        std::string kind;  // "draw", "stencil", "content", "end"
        Texture2D* texture = nullptr;
        std::vector<QuadVertex> vertices;
        AffineTransform transform;
        float alphaThreshold = 0;
        bool inverted = false;
    };

    void drawQuad(Texture2D* texture, const Quad& q, const AffineTransform& t, const BlendFunc&, float) override {
        // A quad is stored as two triangles sharing the tl-br diagonal, so quads and triangle
        // lists can be measured alike. v[0] is bottom-left and v[3] top-right.
        calls.push_back({"draw", texture, {q.bl, q.br, q.tl, q.tr, q.tl, q.br}, t});
    }
    void drawTriangles(Texture2D* texture, const QuadVertex* v, size_t n, const AffineTransform& t,
                       const BlendFunc&, float) override {
        // Copies the vertices, because the caller's array need not outlive the call.
        calls.push_back({"draw", texture, std::vector<QuadVertex>(v, v + n), t});
    }
    void drawSolidRect(const Rect& r, const Color4B& c, const AffineTransform& t, const BlendFunc&, float) override {
        const QuadVertex bl{r.origin, {}, c}, br{{r.getMaxX(), r.getMinY()}, {}, c};
        const QuadVertex tl{{r.getMinX(), r.getMaxY()}, {}, c}, tr{{r.getMaxX(), r.getMaxY()}, {}, c};
        calls.push_back({"draw", nullptr, {bl, br, tl, tr, tl, br}, t});
    }
    void beginClipStencil(float threshold, bool inverted, float) override {
        Call call = step("stencil");
        call.alphaThreshold = threshold;
        call.inverted = inverted;
        calls.push_back(call);
    }
    void beginClipContent(float) override { calls.push_back(step("content")); }
    void endClip(float) override { calls.push_back(step("end")); }

    static Call step(const char* kind) {
        Call call;
        call.kind = kind;
        return call;
    }

    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.kind);
        return out;
    }

    // Grows over successive visits until a test clears it.
    std::vector<Call> calls;
};

// Area covered by triangles (three vertices each).
inline float triangleArea(const std::vector<QuadVertex>& v) {
    float area = 0;
    // Half the cross product of two edges, made positive so that winding does not matter.
    // Overlapping triangles count twice, an empty list gives 0, and writing i + 2 < size avoids
    // the wrap-around of size - 2 on a short list.
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::fabs((v[i + 1].position - v[i].position).cross(v[i + 2].position - v[i].position)) / 2;
    return area;
}

// A running scene, frames of 0.02 s, a scratch resource folder.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::getInstance().setMainThread();
        FileUtils::getInstance()->setResourceRoot(resources_.path());
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->setAnimationInterval(0.02);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        // Runs one frame with the new scene, so the frames a test counts begin after it.
        Director::getInstance()->mainLoop();
    }
    void TearDown() override {
        // The scene goes first, then objects waiting in the autorelease pool, and the texture
        // cache after the nodes that may use its textures.
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::destroyInstance();
    }

    // Advances n x 0.02 s. An action started just before spends its first frame at time 0, so it
    // has run for (n - 1) x 0.02 s.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }

    // A w x h opaque white texture (not cached).
    static RefPtr<Texture2D> whiteTexture(int w, int h) {
        // Four bytes a pixel, all 255, which makes the alpha opaque as well.
        std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 255);
        RefPtr<Image> image(Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), w, h);
        return RefPtr<Texture2D>(Texture2D::createWithImage(image.get()));
    }

    TempDir resources_{"particles-test"};
    Scene* scene_ = nullptr;
};

}  // namespace engine
