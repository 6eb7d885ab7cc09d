// The photo studio's stroke merge: one full-window stroke texture drawn into
// the base texture below it, timed against a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scene/Sprite.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "pieces/OverwriteRenderTexture.h"
#include "render/CpuRenderer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// A round brush dot, like "images/brush.png".
Texture2D* dot(int size) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - size / 2.f, dy = y - size / 2.f;
            // The radius is half the size, compared squared: for size 24 the limit is 144, so x 0,
            // y 12 (dx -12, dy 0) is just inside. Pixels outside keep the colour with alpha 0.
            const bool inside = dx * dx + dy * dy <= size * size / 4.f;
            bytes.insert(bytes.end(), {200, 0, 255, static_cast<unsigned char>(inside ? 255 : 0)});
        }
    Image* image = Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), size, size);
    return Texture2D::createWithImage(image);
}

void BM_StrokeMergeOverMemcpy(benchmark::State& state) {
    const int w = 750, h = 1334;
    Director::getInstance()->setFrameSize(Size(w, h));
    CpuRenderer* renderer = CpuRenderer::getInstance();
    RefPtr<OverwriteRenderTexture> base = OverwriteRenderTexture::createNew(w, h, PixelFormat::RGBA8888);
    RefPtr<OverwriteRenderTexture> stroke = OverwriteRenderTexture::createNew(w, h, PixelFormat::RGBA8888);
    base->setPosition(w / 2.f, h / 2.f);
    stroke->setPosition(w / 2.f, h / 2.f);
    // A diagonal line of stamps across the window, as a long stroke leaves.
    RefPtr<Texture2D> brush = dot(24);
    stroke->begin();
    for (int i = 0; i < 1200; ++i) {
        Sprite* stamp = Sprite::createWithTexture(brush);
        // Steps of 0.625 across and about 1.11 down, far less than the 24-pixel dot, so the stamps
        // overlap into one line.
        stamp->setPosition(w * i / 1200.f, h * i / 1200.f);
        stamp->visit();
    }
    stroke->end();
    // Done before the loop, so drawing the 1200 stamps is not timed as part of the first merge.
    renderer->render();
    // Releases the autoreleased stamps; the textures used below are held by RefPtr and survive.
    AutoreleasePool::getInstance().clear();

    // 750 * 1334 * 4 = 4,002,000 bytes, the size of one RGBA8888 window texture.
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    std::vector<unsigned char> from(bytes, 7), to(bytes);
    double merge = 0, copy = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        base->begin();
        stroke->visit();
        base->end();
        renderer->render();
        const auto merged = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        // Without this the compiler could drop the copy, as nothing else reads its result.
        benchmark::DoNotOptimize(to.data());
        const auto copied = Clock::now();
        merge += std::chrono::duration<double>(merged - start).count();
        copy += std::chrono::duration<double>(copied - merged).count();
        // With UseManualTime just this span is reported; the copy's time shows only in the ratio.
        state.SetIterationTime(std::chrono::duration<double>(merged - start).count());
    }
    // A ratio of sums over all iterations: 2 would mean that a merge costs twice a plain copy.
    state.counters["merge_over_memcpy"] = merge / copy;
}
BENCHMARK(BM_StrokeMergeOverMemcpy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
