#include "render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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

namespace {

// Texel (x, y) of a 7 x 5 picture, every one a colour of its own.
Color4B texelColour(int x, int y) { return Color4B(static_cast<uint8_t>(30 * x + 5), static_cast<uint8_t>(40 * y + 7), 99, 255); }

struct Placement {
    const char* name;
    float scaleX, scaleY, degrees, x, y;  // picture pixels to target pixels: scale, turn, then move
};

}  // namespace

// Every pixel whose centre falls clearly inside the drawn picture shows the
// texel under it, and nothing is drawn clearly outside; centres within a
// hair of a texel or picture edge are left to the rounding.
TEST_F(RenderTest, ScaledAndTurnedPicturesShowTheNearestTexel) {
    const int tw = 7, th = 5;
    std::vector<Color4B> texels;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) texels.push_back(texelColour(x, y));
    }
    Image* texture = makeTexture(tw, th, texels)->getImage();
    const Placement placements[] = {
        {"Magnified", 4.3f, 3.7f, 0, 2.2f, 3.1f},       // several pixels per texel
        {"Shrunk", 0.61f, 0.83f, 0, 5.3f, 4.4f},       // texels skipped
        {"Stretched", 5.9f, 0.7f, 0, 0.4f, 1.3f},
        {"Turned", 3.1f, 3.1f, 27, 16.f, 2.f},
        {"TurnedBack", 2.3f, 4.1f, -140, 30.f, 27.f},
        {"Mirrored", -4.2f, 3.3f, 0, 36.f, 4.f},
    };
    for (const Placement& p : placements) {
        Image* target = imageOf(40, 30, Color4B::TRANSPARENT);
        Rasterizer raster;
        raster.setTarget(target);
        const double turn = p.degrees * 3.14159265358979 / 180, cs = std::cos(turn), sn = std::sin(turn);
        // Picture point (px, py), y up from its bottom edge, to the target.
        auto place = [&](double px, double py) {
            const double sx = px * p.scaleX, sy = py * p.scaleY;
            return Vec2(static_cast<float>(p.x + sx * cs - sy * sn), static_cast<float>(p.y + sx * sn + sy * cs));
        };
        const RasterVertex bl{place(0, 0), {0, 1}, Color4B::WHITE}, br{place(tw, 0), {1, 1}, Color4B::WHITE};
        const RasterVertex tl{place(0, th), {0, 0}, Color4B::WHITE}, tr{place(tw, th), {1, 0}, Color4B::WHITE};
        raster.drawTriangle(bl, br, tl, texture, BlendFunc::DISABLE, false);
        raster.drawTriangle(br, tr, tl, texture, BlendFunc::DISABLE, false);

        int checked = 0;
        for (int row = 0; row < 30; ++row) {
            for (int col = 0; col < 40; ++col) {
                // Back from the pixel centre (y up) to picture texels.
                const double dx = col + 0.5 - p.x, dy = row + 0.5 - p.y;
                const double u = (dx * cs + dy * sn) / p.scaleX, v = (-dx * sn + dy * cs) / p.scaleY;
                const double hair = 1e-3;
                const bool nearEdge = std::abs(u - std::round(u)) < hair || std::abs(v - std::round(v)) < hair;
                if (nearEdge) continue;
                const Color4B seen = pixelAt(*target, col, 29 - row);
                if (u < 0 || u > tw || v < 0 || v > th) {
                    EXPECT_EQ(seen, Color4B::TRANSPARENT) << p.name << " outside at " << col << "," << row;
                } else {
                    const int tx = static_cast<int>(u), ty = th - 1 - static_cast<int>(v);
                    EXPECT_EQ(seen, texelColour(tx, ty)) << p.name << " at " << col << "," << row;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 15) << p.name;
    }
}

TEST_F(RenderTest, ATintMultipliesEveryTexelOfALongSpan) {
    const int width = 37;  // vector steps and a tail
    std::vector<Color4B> texels;
    for (int x = 0; x < width; ++x) {
        texels.emplace_back(static_cast<uint8_t>(7 * x), static_cast<uint8_t>(255 - 5 * x), static_cast<uint8_t>(x * x % 256),
                            static_cast<uint8_t>(100 + 4 * x));
    }
    Image* target = imageOf(width, 1, Color4B::TRANSPARENT);
    Rasterizer raster;
    raster.setTarget(target);
    const Color4B tint(200, 100, 50, 128);
    coverWithQuad(raster, *target, makeTexture(width, 1, texels)->getImage(), tint, BlendFunc::DISABLE);
    auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((2 * a * b + 255) / 510); };
    for (int x = 0; x < width; ++x) {
        const Color4B& t = texels[static_cast<size_t>(x)];
        EXPECT_EQ(pixelAt(*target, x, 0), Color4B(times(t.r, tint.r), times(t.g, tint.g), times(t.b, tint.b), times(t.a, tint.a)))
            << x;
    }
}

// A stretched upright picture reads the same texels on many rows in turn:
// tinted, each row shows its own texels tinted once, as the tint applied to
// the untinted drawing does.
TEST_F(RenderTest, AStretchedTintedPictureTintsEveryRowOnce) {
    const int tw = 9, th = 4, width = 61, height = 43;  // rows of texels over 10.75 pixel rows each
    std::vector<Color4B> texels;
    for (int i = 0; i < tw * th; ++i) {
        texels.emplace_back(static_cast<uint8_t>(23 * i), static_cast<uint8_t>(250 - 6 * i), static_cast<uint8_t>(i * i % 256),
                            static_cast<uint8_t>(120 + 3 * i));
    }
    const Image* picture = makeTexture(tw, th, texels)->getImage();
    const Color4B tint(200, 100, 50, 128);
    auto draw = [&](const Color4B& colour) {
        Image* target = imageOf(width, height, Color4B::TRANSPARENT);
        Rasterizer raster;
        raster.setTarget(target);
        coverWithQuad(raster, *target, picture, colour, BlendFunc::DISABLE);
        return target;
    };
    const Image* tinted = draw(tint);
    const Image* plain = draw(Color4B::WHITE);
    auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((2 * a * b + 255) / 510); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B t = pixelAt(*plain, x, y);
            ASSERT_EQ(pixelAt(*tinted, x, y), Color4B(times(t.r, tint.r), times(t.g, tint.g), times(t.b, tint.b), times(t.a, tint.a)))
                << x << "," << y;
        }
    }
}

// A plain loaded picture (a shade) is drawn as its one texel, tinted: the
// same pixels as the same picture sampled texel by texel (made in memory,
// which is sampled), turned, scaled, tinted and blended.
TEST_F(RenderTest, APlainLoadedPictureDrawsAsTheSamePictureSampled) {
    const int tw = 9, th = 6;
    std::vector<unsigned char> bytes(static_cast<size_t>(tw) * th * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) bytes[i] = 10, bytes[i + 1] = 200, bytes[i + 2] = 90, bytes[i + 3] = 150;
    Image* sampled = Image::create();
    sampled->initWithRawData(bytes.data(), bytes.size(), tw, th);
    const std::vector<unsigned char> png = sampled->encodePng(true);
    Image* loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageData(png.data(), png.size()));
    ASSERT_TRUE(loaded->isUniform());
    for (const BlendFunc& blend : {BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ADDITIVE}) {
        for (const Color4B& tint : {Color4B::WHITE, Color4B(200, 100, 50, 128)}) {
            auto draw = [&](const Image* picture) {
                Image* target = imageOf(70, 50, Color4B(30, 60, 90, 200));
                Rasterizer raster;
                raster.setTarget(target);
                const RasterVertex a{{3.3f, 2.1f}, {0, 1}, tint}, b{{66.f, 9.7f}, {1, 1}, tint};
                const RasterVertex c{{-4.f, 41.f}, {0, 0}, tint}, d{{58.7f, 48.6f}, {1, 0}, tint};
                raster.drawTriangle(a, b, c, picture, blend, true);
                raster.drawTriangle(b, d, c, picture, blend, true);
                return target->getPixels();
            };
            EXPECT_EQ(draw(loaded), draw(sampled)) << static_cast<int>(blend.src) << "," << static_cast<int>(blend.dst);
        }
    }
}

// A pixel is drawn when its centre lies in [left, right): quads ending just
// before, on and just past a centre at the target's and the clip's edges.
TEST_F(RenderTest, QuadsAtTheEdgesOfTheTargetAndTheClipKeepEveryPixelTheyCover) {
    struct Case {
        float left, right;
    };
    const Case cases[] = {{-6, 0.4f}, {-6, 0.5f}, {-6, 0.6f}, {-6, 0},     {11.5f, 30}, {11.4f, 30},
                          {11.6f, 30}, {12, 30},  {-6, 3.5f}, {3.4f, 3.6f}, {8.5f, 9.5f}, {2.5f, 40}};
    const int width = 12;
    for (const bool clipped : {false, true}) {
        for (const Case& c : cases) {
            Image* target = imageOf(width, 2, Color4B::TRANSPARENT);
            Rasterizer raster;
            raster.setTarget(target);
            const int clipLeft = clipped ? 3 : 0, clipRight = clipped ? 9 : width;
            if (clipped) raster.setClipRect(clipLeft, clipRight, 0, 2);
            const RasterVertex bl{{c.left, 0}, {}, Color4B::WHITE}, br{{c.right, 0}, {}, Color4B::WHITE};
            const RasterVertex tl{{c.left, 2}, {}, Color4B::WHITE}, tr{{c.right, 2}, {}, Color4B::WHITE};
            raster.drawTriangle(bl, br, tl, nullptr, BlendFunc::DISABLE, false);
            raster.drawTriangle(br, tr, tl, nullptr, BlendFunc::DISABLE, false);
            std::string expected, seen;
            for (int x = 0; x < width; ++x) {
                const bool covered = x + 0.5f >= c.left && x + 0.5f < c.right && x >= clipLeft && x < clipRight;
                expected += covered ? '#' : '.';
                seen += pixelAt(*target, x, 0) == Color4B::WHITE ? '#' : '.';
            }
            EXPECT_EQ(seen, expected) << c.left << ".." << c.right << (clipped ? " clipped" : "");
        }
    }
}
