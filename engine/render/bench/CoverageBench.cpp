// The per-move coverage test of a small paint mask: reading the render
// texture back (rows flipped) and scanning its alpha column by column, against
// the same scan over bytes already in memory. The mask is the paste's, 160 x 60
// design px, at layout scales 1 and 1.92 (the argument is the scale x 100).
// The read-back should stay within twice the plain scan.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/RefPtr.h"
#include "image/Image.h"
#include "render/RenderTexture.h"

using namespace engine;

namespace {

// The scan the game runs: x outer, y inner, stop at the first painted pixel.
bool alphaClear(const unsigned char* rgba, int imageWidth, int w, int h) {
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (rgba[(x + y * imageWidth) * 4 + 3] != 0) return false;
    return true;
}

int maskWidth(const benchmark::State& state) { return static_cast<int>(160 * state.range(0) / 100); }
int maskHeight(const benchmark::State& state) { return static_cast<int>(60 * state.range(0) / 100); }

void BM_CoverageReadBackAndScan(benchmark::State& state) {
    const int w = maskWidth(state), h = maskHeight(state);
    RefPtr<RenderTexture> mask(RenderTexture::create(w, h));
    for (auto _ : state) {
        RefPtr<Image> image(mask->newImage(true));
        image->release();
        benchmark::DoNotOptimize(alphaClear(image->getData(), image->getWidth(), w, h));
    }
}
BENCHMARK(BM_CoverageReadBackAndScan)->Arg(100)->Arg(192)->Unit(benchmark::kMicrosecond);

void BM_CoveragePlainScan(benchmark::State& state) {
    const int w = maskWidth(state), h = maskHeight(state);
    const std::vector<unsigned char> bytes(static_cast<size_t>(w * h * 4), 0);
    for (auto _ : state) benchmark::DoNotOptimize(alphaClear(bytes.data(), w, w, h));
}
BENCHMARK(BM_CoveragePlainScan)->Arg(100)->Arg(192)->Unit(benchmark::kMicrosecond);

}  // namespace
