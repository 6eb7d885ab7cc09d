#include "render/Rasterizer.h"

#include <gtest/gtest.h>

#include <limits>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

Image* imageOf(int width, int height, const Color4B& color) {
    return solidTexture(width, height, color)->getImage();
}

// Two triangles covering the whole of `target` with the whole texture.
void coverWithQuad(Rasterizer& raster, const Image& target, const Image* texture, const Color4B& color,
                   const BlendFunc& blend, bool premultiplied = false) {
    const float w = static_cast<float>(target.getWidth()), h = static_cast<float>(target.getHeight());
    const RasterVertex bl{{0, 0}, {0, 1}, color}, br{{w, 0}, {1, 1}, color};
    const RasterVertex tl{{0, h}, {0, 0}, color}, tr{{w, h}, {1, 0}, color};
    raster.drawTriangle(bl, br, tl, texture, blend, premultiplied);
    raster.drawTriangle(br, tr, tl, texture, blend, premultiplied);
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B src, dst, expected;
};

class BlendTest : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

}  // namespace

// Expected values worked out by hand: round((s * Fs + d * Fd) / 255), at most 255.
INSTANTIATE_TEST_SUITE_P(
    Factors, BlendTest,
    ::testing::Values(
        // rgb: 255*128/255, 0, 255*127/255; alpha: (128*128 + 255*127) / 255 = 191.25
        BlendCase{"NormalStraight", BlendFunc::ALPHA_NON_PREMULTIPLIED, {255, 0, 0, 128}, {0, 0, 255, 255},
                  {128, 0, 127, 191}},
        // rgb: 128 + 0, 0, 0 + 255*127/255; alpha 128 + 127
        BlendCase{"NormalPremultiplied", BlendFunc::ALPHA_PREMULTIPLIED, {128, 0, 0, 128}, {0, 0, 255, 255},
                  {128, 0, 127, 255}},
        // dst * (255 - 192) / 255: 200 -> 49.4, 100 -> 24.7, 50 -> 12.4, 255 -> 63
        BlendCase{"Erase", BlendFunc::ERASE, {10, 20, 30, 192}, {200, 100, 50, 255}, {49, 25, 12, 63}},
        // src * 128 / 255: 200 -> 100.4, 100 -> 50.2, 50 -> 25.1, 255 -> 128
        BlendCase{"Stencil", BlendFunc::STENCIL, {200, 100, 50, 255}, {9, 9, 9, 128}, {100, 50, 25, 128}},
        // (200*128 + 100*255) / 255 = 200.4, (100*128 + 200*255) / 255 = 250.2, 50, alpha clamps
        BlendCase{"Additive", BlendFunc::ADDITIVE, {200, 100, 0, 128}, {100, 200, 50, 255}, {200, 250, 50, 255}},
        BlendCase{"Disable", BlendFunc::DISABLE, {1, 2, 3, 4}, {200, 100, 50, 255}, {1, 2, 3, 4}},
        // Factors from the destination colour: s * d / 255 + d * (255 - s) / 255.
        BlendCase{"DestinationColour", {BlendFactor::DST_COLOR, BlendFactor::ONE_MINUS_SRC_COLOR},
                  {255, 0, 128, 255}, {100, 200, 255, 0}, {100, 200, 255, 0}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_P(BlendTest, CombinesSourceAndDestinationByTheirFactors) {
    const BlendCase& c = GetParam();
    Image* target = imageOf(6, 2, c.dst);  // rows long enough for the vector path and its tail
    Rasterizer raster;
    raster.setTarget(target);
    coverWithQuad(raster, *target, imageOf(1, 1, c.src), Color4B::WHITE, c.blend);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(pixelAt(*target, x, y), c.expected) << x << "," << y;
    }
}

TEST_F(RenderTest, TintAndOpacityMultiplyTheTexel) {
    Image* target = imageOf(2, 2, Color4B::TRANSPARENT);
    Rasterizer raster;
    raster.setTarget(target);
    // (255, 128, 0) at opacity 128 over transparent black: rgb 255*128/255 = 128, 128*128/255 = 64.3, 0;
    // alpha 128 * 128 / 255 = 64.3 (the normal factors apply to alpha too).
    coverWithQuad(raster, *target, imageOf(1, 1, Color4B::WHITE), {255, 128, 0, 128},
                  BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(pixelAt(*target, 1, 1), Color4B(128, 64, 0, 64));

    // Premultiplied pictures take the opacity into their colour as well: 200 * 128 / 255 = 100.4.
    Image* second = imageOf(1, 1, Color4B::TRANSPARENT);
    raster.setTarget(second);
    coverWithQuad(raster, *second, imageOf(1, 1, {200, 200, 200, 255}), {255, 255, 255, 128},
                  BlendFunc::ALPHA_PREMULTIPLIED, true);
    EXPECT_EQ(pixelAt(*second, 0, 0), Color4B(100, 100, 100, 128));
}

TEST_F(RenderTest, TwoTrianglesOfAQuadCoverEachPixelOnce) {
    // Adding 1 per draw shows any pixel drawn twice.
    Image* target = imageOf(7, 5, Color4B::TRANSPARENT);
    Rasterizer raster;
    raster.setTarget(target);
    const Color4B faint(1, 1, 1, 1);
    const RasterVertex a{{0.3f, 0.2f}, {}, faint}, b{{6.6f, 0.9f}, {}, faint};
    const RasterVertex c{{0.7f, 4.8f}, {}, faint}, d{{6.9f, 4.4f}, {}, faint};
    const BlendFunc add{BlendFactor::ONE, BlendFactor::ONE};
    raster.drawTriangle(a, b, c, nullptr, add, false);
    raster.drawTriangle(b, d, c, nullptr, add, false);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const uint8_t value = pixelAt(*target, x, y).a;
            EXPECT_LE(value, 1) << x << "," << y;
        }
    }
    EXPECT_GT(countNonZeroAlpha(*target), 25);
}

TEST_F(RenderTest, VertexColoursAreInterpolated) {
    Image* target = imageOf(4, 1, Color4B::TRANSPARENT);
    Rasterizer raster;
    raster.setTarget(target);
    const Color4B black(0, 0, 0, 255), white(255, 255, 255, 255);
    const RasterVertex bl{{0, 0}, {}, black}, br{{4, 0}, {}, white}, tl{{0, 1}, {}, black}, tr{{4, 1}, {}, white};
    raster.drawTriangle(bl, br, tl, nullptr, BlendFunc::DISABLE, false);
    raster.drawTriangle(br, tr, tl, nullptr, BlendFunc::DISABLE, false);
    // Pixel centres at 0.5 .. 3.5 of 4: 255 * x / 4.
    EXPECT_EQ(pixelAt(*target, 0, 0).r, 32);
    EXPECT_EQ(pixelAt(*target, 3, 0).r, 223);
}

TEST_F(RenderTest, OutlandishGeometryIsSkippedOrClipped) {
    Image* target = imageOf(4, 4, Color4B::TRANSPARENT);
    Image* texture = imageOf(2, 2, Color4B::WHITE);
    Rasterizer raster;
    raster.setTarget(target);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    const Vec2 corners[][3] = {
        {{nan, 0}, {4, 0}, {0, 4}},            // not a number
        {{0, 0}, {4, 0}, {8, 0}},              // no area
        {{-huge, -huge}, {huge, -huge}, {0, huge}},  // covers everything, far beyond the target
    };
    for (const auto& c : corners) {
        raster.drawTriangle({c[0], {0, 0}, Color4B::WHITE}, {c[1], {1, 0}, Color4B::WHITE}, {c[2], {0, 1}, Color4B::WHITE},
                            texture, BlendFunc::DISABLE, false);
    }
    raster.drawTriangle({{0, 0}, {nan, 0}, Color4B::WHITE}, {{4, 0}, {1, 0}, Color4B::WHITE},
                        {{0, 4}, {0, 1}, Color4B::WHITE}, texture, BlendFunc::DISABLE, false);
    raster.drawTriangle({{0, 0}, {-huge, 0}, Color4B::WHITE}, {{4, 0}, {huge, 0}, Color4B::WHITE},
                        {{0, 4}, {0, huge}, Color4B::WHITE}, texture, BlendFunc::DISABLE, false);
    EXPECT_EQ(pixelAt(*target, 3, 3), Color4B::WHITE);  // the huge triangle clipped to the target
}
