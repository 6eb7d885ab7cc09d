/*
 * Runs the same blends, textured triangles and alpha counts with the vector code on and off and
 * expects equal bytes. Inputs come from seeded random pixels, so both runs start from the same
 * data. A PlainPaths guard turns the vector code off for the reference run, and its scope decides
 * which calls are plain. The span tests share one driver that walks all pairs of blend factors
 * over many lengths, and each test passes it a check.
 */
#include "base/VectorPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "render/PixelBlend.h"
#include "render/Rasterizer.h"

using namespace engine;

// The vector code of blends, sampling, tints and alpha counts against the
// plain loops it stands for, on whatever processor the tests run: same bytes.

namespace {

// Counts the factors from the last enumerator, as the loops below cast plain integers from 0
// upwards to BlendFactor. A factor added after this one would be left out.
constexpr int FACTORS = static_cast<int>(BlendFactor::ONE_MINUS_DST_ALPHA) + 1;

// Plain loops while it lives.
struct PlainPaths {
    PlainPaths() { VectorPaths::setEnabled(false); }
    // Switches the vector code on whatever the state was before, so guards must not be nested: the
    // inner one would end the plain run early.
    ~PlainPaths() { VectorPaths::setEnabled(true); }
};

// Random bytes with runs of opaque and transparent alpha (the shortcuts).
std::vector<uint8_t> randomPixels(size_t count, uint32_t seed) {
    // The generator gives the same sequence for a seed on every platform, so a failure can be
    // repeated.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count * 4);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(random());
    for (size_t i = 0; i < count; ++i) {
        // Pixels 0..36 are opaque, 37..73 transparent, 74..110 keep their random alpha, and then
        // it starts again. As 37 is odd, the borders between runs fall at varying places within a
        // vector group.
        const size_t run = (i / 37) % 3;
        if (run == 0) bytes[4 * i + 3] = 255;
        if (run == 1) bytes[4 * i + 3] = 0;
    }
    return bytes;
}

Image* imageOf(int width, int height, uint32_t seed) {
    const std::vector<uint8_t> bytes = randomPixels(static_cast<size_t>(width) * height, seed);
    Image* image = Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), width, height);
    return image;
}

// A turned, scaled and tinted picture drawn over a noisy target.
std::vector<uint8_t> drawTurnedPicture(const BlendFunc& blend, const Color4B& tint, float degrees, float scale) {
    Image* target = imageOf(61, 47, 7);
    Image* picture = imageOf(23, 17, 11);
    Rasterizer raster;
    raster.setTarget(target);
    // Rotation and scale are folded into one pair of factors, so at() turns, scales and moves a
    // corner in one step.
    const float c = std::cos(degrees * 3.14159265f / 180) * scale, s = std::sin(degrees * 3.14159265f / 180) * scale;
    // The point (30, 23) is the middle of the 61 x 47 target. At scale 3.7 half the picture's
    // width is 11.5 * 3.7, about 42, so the large draws also run over the target's edges.
    auto at = [&](float x, float y) { return Vec2(30 + c * x - s * y, 23 + s * x + c * y); };
    // The corners lie half of 23 x 17 from the centre. The bottom ones take v = 1, because texture
    // rows count from the top while y points up.
    const RasterVertex bl{at(-11.5f, -8.5f), {0, 1}, tint}, br{at(11.5f, -8.5f), {1, 1}, tint};
    const RasterVertex tl{at(-11.5f, 8.5f), {0, 0}, tint}, tr{at(11.5f, 8.5f), {1, 0}, tint};
    // The two triangles share the diagonal from br to tl and together cover the picture.
    raster.drawTriangle(bl, br, tl, picture, blend, true);
    raster.drawTriangle(br, tr, tl, picture, blend, true);
    return target->getPixels();
}

}  // namespace

// Every pair of factors on spans of every length up to a few vector groups,
// with the source and destination pixels of that length.
template <class Check>
void forEveryBlendAndLength(uint32_t seed, Check check) {
    // Lengths 0 to 16 come one by one, then the step grows: 18, 20 and so on to 32, then 35. That
    // covers the short tails closely without trying each long span.
    for (int count = 0; count < 140; count += 1 + count / 16) {
        const std::vector<uint8_t> src = randomPixels(static_cast<size_t>(count), seed + count);
        // The seed is offset by 1000, more than the lengths reach, so the destination is not the
        // same bytes as the source.
        const std::vector<uint8_t> dst = randomPixels(static_cast<size_t>(count), 1000 + seed + count);
        for (int s = 0; s < FACTORS; ++s) {
            for (int d = 0; d < FACTORS; ++d) {
                SCOPED_TRACE("factors " + std::to_string(s) + "," + std::to_string(d) + ", " + std::to_string(count) + " pixels");
                check(BlendFunc{static_cast<BlendFactor>(s), static_cast<BlendFactor>(d)}, src, dst, count);
            }
        }
    }
}

TEST(VectorPathsTest, EveryBlendGivesThePlainLoopsBytesForSpansOfEveryLength) {
    forEveryBlendAndLength(1, [](const BlendFunc& blend, const std::vector<uint8_t>& src, const std::vector<uint8_t>& dst,
                                 int count) {
        // Blending overwrites its destination, so each run gets its own copy.
        std::vector<uint8_t> best = dst, narrow = dst, plain = dst;
        PixelBlend::spanFunction(blend)(best.data(), src.data(), count);
        PixelBlend::narrowSpanFunction(blend)(narrow.data(), src.data(), count);
        {
            // Stands before spanFunction is called, so both the choice of function and the blend
            // itself happen with the vector code off. The block ends before the next check, which
            // needs it on again.
            PlainPaths off;
            PixelBlend::spanFunction(blend)(plain.data(), src.data(), count);
        }
        EXPECT_EQ(best, plain);
        EXPECT_EQ(narrow, plain);
    });
}

TEST(VectorPathsTest, BlendingOntoABackgroundGivesTheBytesOfFillingWithItFirst) {
    // Partly transparent, so factors that use the destination's alpha give other results than over
    // an opaque background.
    const uint32_t background = 0x80402010u;
    forEveryBlendAndLength(7, [&](const BlendFunc& blend, const std::vector<uint8_t>& src,
                                  const std::vector<uint8_t>& garbage, int count) {
        std::vector<uint8_t> filled(garbage.size());
        for (size_t i = 0; i < filled.size(); i += 4) std::memcpy(&filled[i], &background, 4);
        // The destinations start as random bytes and must end like the filled one, so anything
        // read from their old content shows as a difference.
        std::vector<uint8_t> best = garbage, narrow = garbage;
        PixelBlend::backgroundSpanFunction(blend)(best.data(), src.data(), count, background);
        PixelBlend::narrowBackgroundSpanFunction(blend)(narrow.data(), src.data(), count, background);
        {
            PlainPaths off;
            PixelBlend::spanFunction(blend)(filled.data(), src.data(), count);
        }
        EXPECT_EQ(best, filled);
        EXPECT_EQ(narrow, filled);
    });
}

TEST(VectorPathsTest, ASpanOfOnePixelBlendsAsTheSpanBlendDoes) {
    forEveryBlendAndLength(11, [](const BlendFunc& blend, const std::vector<uint8_t>& some, const std::vector<uint8_t>& dst,
                                  int count) {
        const PixelBlend::SpanFunction onePixel = PixelBlend::onePixelSpanFunction(blend);
        // A blend may have no such function, and is then passed over. An empty span has no first
        // pixel to read below.
        if (!onePixel || count == 0) return;
        // Opaque, transparent and half-transparent source pixels.
        for (const uint8_t alpha : {uint8_t{255}, uint8_t{0}, some[3]}) {
            // The source is one colour repeated over the whole length: the first three bytes of
            // the random span with the alpha under test.
            std::vector<uint8_t> src(static_cast<size_t>(count) * 4);
            for (size_t i = 0; i < src.size(); i += 4) {
                std::memcpy(&src[i], some.data(), 3);
                src[i + 3] = alpha;
            }
            std::vector<uint8_t> once = dst, plain = dst;
            onePixel(once.data(), src.data(), count);
            {
                PlainPaths off;
                PixelBlend::spanFunction(blend)(plain.data(), src.data(), count);
            }
            EXPECT_EQ(once, plain) << "alpha " << int{alpha};
        }
    });
}

TEST_F(RenderTest, SampledTintedPicturesGiveThePlainLoopsPixels) {
    struct Draw {
        BlendFunc blend;
        Color4B tint;
        float degrees, scale;
    };
    const Draw draws[] = {{BlendFunc::ALPHA_PREMULTIPLIED, Color4B::WHITE, 0, 1},
                          {BlendFunc::ALPHA_PREMULTIPLIED, {200, 150, 100, 180}, 23, 1.7f},
                          {BlendFunc::ALPHA_NON_PREMULTIPLIED, {255, 255, 255, 128}, -71, 0.6f},
                          {BlendFunc::ADDITIVE, {90, 255, 30, 255}, 180, 2.5f},
                          {BlendFunc::DISABLE, {10, 20, 30, 40}, 90, 3.1f},
                          // upright: every texel of a span on one row, magnified and shrunk
                          {BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B::WHITE, 0, 3.7f},
                          {BlendFunc::ALPHA_PREMULTIPLIED, {200, 150, 100, 180}, 0, 0.6f}};
    for (const Draw& draw : draws) {
        const std::vector<uint8_t> vector = drawTurnedPicture(draw.blend, draw.tint, draw.degrees, draw.scale);
        // Made after the vector run and alive until the end of the iteration, so the second
        // drawing is plain and the next iteration starts with the vector code on.
        PlainPaths off;
        EXPECT_EQ(vector, drawTurnedPicture(draw.blend, draw.tint, draw.degrees, draw.scale))
            << draw.degrees << " degrees, scale " << draw.scale;
    }
}

TEST_F(RenderTest, AlphaCountsAreThePlainLoopsOverEveryLengthAndLimit) {
    // 67 is 4 * 16 + 3, so even full rows leave a tail after whole groups of 16.
    const int w = 67, h = 5;
    const std::vector<uint8_t> bytes = randomPixels(static_cast<size_t>(w) * h, 3);
    std::vector<Color4B> pixels;
    for (size_t i = 0; i < bytes.size(); i += 4) pixels.emplace_back(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]);
    RefPtr<RenderTexture> target = renderTextureOf(w, h, pixels);
    // The pair 127 and 128 catches bytes compared as signed numbers, where 128 would count as
    // negative. A limit of 0 counts fully transparent pixels alone.
    for (const int maxAlpha : {0, 1, 127, 128, 254}) {
        // Widths below 67 leave columns at the end of each row that must be stepped over without
        // being counted.
        for (const int width : {1, 15, 16, 17, 33, 64, w}) {
            const size_t vector = target->countPixelsWithAlphaAtMost(static_cast<uint8_t>(maxAlpha), 0, 0, width, h);
            PlainPaths off;
            EXPECT_EQ(vector, target->countPixelsWithAlphaAtMost(static_cast<uint8_t>(maxAlpha), 0, 0, width, h))
                << "alpha at most " << maxAlpha << " over " << width << " columns";
        }
    }
}
