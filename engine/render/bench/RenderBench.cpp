// Frame and stamp costs of the CPU renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "render/CpuRenderer.h"
#include "render/Rasterizer.h"
#include "render/RenderTexture.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

// A picture with a soft, partly transparent edge, like the game's buttons.
Texture2D* picture(int width, int height, uint8_t shade) {
    std::vector<unsigned char> bytes;
    // Widening before the multiplication keeps the byte count in size_t arithmetic.
    bytes.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance in pixels to the nearest side, 0 on the border itself.
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            // Alpha climbs by 32 per pixel inwards: 0 on the border, 224 at seven pixels in, and
            // from eight on 256 is capped to 255.
            const uint8_t alpha = static_cast<uint8_t>(std::min(255, edge * 32));
            // Green and blue follow the column and row modulo 256, so column 300 stores 44.
            // Neighbouring texels therefore differ and the picture is not one flat colour.
            bytes.insert(bytes.end(), {shade, static_cast<uint8_t>(x), static_cast<uint8_t>(y), alpha});
        }
    }
    Image* image = Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), width, height);
    return Texture2D::createWithImage(image);
}

Sprite* spriteAt(Texture2D* texture, float x, float y, float scale = 1, float rotation = 0) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    sprite->setRotation(rotation);
    return sprite;
}

// A menu: full-window background, three panels, a grid of twenty buttons (some
// scaled or turned), a title, and a half-transparent dimmer over all of it.
Scene* menuScene() {
    Scene* scene = Scene::create();
    Texture2D* background = picture(750, 1334, 40);
    background->getImage()->getData()[3] = 255;
    scene->addChild(spriteAt(background, 375, 667));
    Texture2D* panel = picture(600, 400, 120);
    // Centres 380 apart with panels 400 high make neighbours overlap by 20 pixels.
    for (int i = 0; i < 3; ++i) scene->addChild(spriteAt(panel, 375, 300 + 380.f * i));
    Texture2D* button = picture(150, 150, 200);
    // Five columns by four rows, filled row by row. Button 7 is column 2, row 1, at (380, 420),
    // plain; button 15 is column 0, row 3, at (100, 860), both shrunk to 0.9 and turned by 12
    // degrees.
    for (int i = 0; i < 20; ++i) {
        const float scale = i % 3 == 0 ? 0.9f : 1.f;
        const float rotation = i % 5 == 0 ? 12.f : 0.f;
        scene->addChild(spriteAt(button, 100 + 140.f * (i % 5), 200 + 220.f * (i / 5), scale, rotation));
    }
    scene->addChild(spriteAt(picture(500, 160, 250), 375, 1200));
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 128)));
    return scene;
}

void BM_MenuFrame(benchmark::State& state) {
    Director::getInstance()->setFrameSize(Size(750, 1334));
    RefPtr<Scene> scene = menuScene();
    // The scene is already held by a RefPtr, so emptying the pool drops only the temporary
    // references left from building it, before timing starts.
    AutoreleasePool::getInstance().clear();
    RefPtr<Image> screen = Image::create();
    std::vector<unsigned char> black(750 * 1334 * 4, 0);
    screen->initWithRawData(black.data(), black.size(), 750, 1334);
    CpuRenderer* renderer = CpuRenderer::getInstance();
    for (auto _ : state) {
        // Visiting stays inside the timed loop because it queues the drawing that render() carries
        // out; the figure covers both halves of a frame.
        scene->visit(*renderer, AffineTransform::IDENTITY);
        renderer->render(*screen);
        benchmark::DoNotOptimize(screen->getData());
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// One eraser stamp into a paste-mask-sized texture, with its render pass.
void BM_EraseStamp(benchmark::State& state) {
    RefPtr<RenderTexture> mask = RenderTexture::create(300, 200);
    // This only queues the fill. The first render() in the loop carries it out, ahead of the first
    // stamp.
    mask->clear(0.5f, 0.5f, 0.5f, 1);
    RefPtr<Sprite> eraser = Sprite::createWithTexture(picture(48, 48, 255));
    eraser->setBlendFunc(BlendFunc::ERASE);
    AutoreleasePool::getInstance().clear();
    CpuRenderer* renderer = CpuRenderer::getInstance();
    float x = 0;
    for (auto _ : state) {
        // Positions run 7, 14 and so on up to 301, then restart at 0. The mask is not refilled
        // between sweeps, so later stamps fall on pixels that are already partly or wholly erased.
        x = x > 300 ? 0 : x + 7;
        eraser->setPosition(x, 100);
        mask->begin();
        // The visit has to come between begin() and end() for the stamp to be drawn into the mask.
        eraser->visit();
        mask->end();
        renderer->render();
    }
}
BENCHMARK(BM_EraseStamp)->Unit(benchmark::kMicrosecond);

// One full-window quad drawn by a single rasteriser, the picture stretched
// by `scale` and tinted by `tint`: the per-pixel cost of sampling and
// blending, without bands or threads.
void drawFullWindowQuad(benchmark::State& state, Texture2D* texture, float scale, const Color4B& tint) {
    const float w = 750, h = 1334;
    RefPtr<Image> target = Image::create();
    std::vector<unsigned char> black(750 * 1334 * 4, 0);
    target->initWithRawData(black.data(), black.size(), 750, 1334);
    const Image* texels = texture->getImage();
    // Texture coordinates at the far edges. At scale 1 a window-sized picture gives exactly 1; the
    // 64-pixel picture at scale 12 spans 768 pixels, giving u = 0.98 and v = 1.74, so its lower
    // part samples beyond the picture's edge.
    const float u = w / (texels->getWidth() * scale), v = h / (texels->getHeight() * scale);
    // Target y grows upwards while v grows downwards from the picture's top row, so the bottom
    // corners take v and the top ones 0.
    const RasterVertex bl{{0, 0}, {0, v}, tint}, br{{w, 0}, {u, v}, tint};
    const RasterVertex tl{{0, h}, {0, 0}, tint}, tr{{w, h}, {u, 0}, tint};
    Rasterizer raster;
    raster.setTarget(target.get());
    for (auto _ : state) {
        // The two triangles share the diagonal from br to tl and together fill the window.
        raster.drawTriangle(bl, br, tl, texels, BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
        raster.drawTriangle(br, tr, tl, texels, BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
        benchmark::DoNotOptimize(target->getData());
    }
    // Counts pixels, 1,000,500 per pass, so the report shows a pixel rate. Starting the product
    // with the 64-bit iteration count keeps it from overflowing int.
    state.SetItemsProcessed(state.iterations() * 750 * 1334);
}

// The picture with every texel at `alpha`.
Texture2D* withAlpha(Texture2D* texture, uint8_t alpha) {
    Image* image = texture->getImage();
    unsigned char* data = image->getData();
    // Alpha is the fourth byte of each texel. The texture's image is changed in place, and the
    // same texture is returned so that calls can be nested.
    for (size_t i = 3; i < image->getDataLen(); i += 4) data[i] = alpha;
    return texture;
}

void BM_QuadOpaqueUnscaled(benchmark::State& state) {
    drawFullWindowQuad(state, withAlpha(picture(750, 1334, 40), 255), 1, Color4B::WHITE);
}
BENCHMARK(BM_QuadOpaqueUnscaled)->Unit(benchmark::kMillisecond);

void BM_QuadHalfTransparentUnscaled(benchmark::State& state) {
    drawFullWindowQuad(state, withAlpha(picture(750, 1334, 40), 128), 1, Color4B::WHITE);
}
BENCHMARK(BM_QuadHalfTransparentUnscaled)->Unit(benchmark::kMillisecond);

void BM_QuadScaled(benchmark::State& state) {
    // Each target pixel steps about 1.5 texels, so some texels are skipped. The soft border stays,
    // unlike in the two unscaled cases.
    drawFullWindowQuad(state, picture(1125, 2001, 40), 0.667f, Color4B::WHITE);
}
BENCHMARK(BM_QuadScaled)->Unit(benchmark::kMillisecond);

void BM_QuadMagnifiedTinted(benchmark::State& state) {
    // Each texel covers 12 x 12 pixels. The black tint turns the colours to 0 but leaves alpha as
    // it is.
    drawFullWindowQuad(state, picture(64, 64, 40), 12.f, Color4B(0, 0, 0, 255));
}
BENCHMARK(BM_QuadMagnifiedTinted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
