/*
 * Checks the span blending functions against a plain per-channel formula, for every pair of blend
 * factors. A repeatable span of mixed pixels is generated, blended in place on a copy of the
 * destination, and compared with values computed from the untouched original. Both the narrow
 * variant and the default one go through the same data.
 */
#include "render/PixelBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// Relies on ONE_MINUS_DST_ALPHA being the last enumerator and on values running from 0 without
// gaps; a factor added after it would go untested.
constexpr int FACTORS = static_cast<int>(BlendFactor::ONE_MINUS_DST_ALPHA) + 1;

// Factors are scaled to 0..255. For channel 3 the colour factors read alpha, as s[channel] is then
// s[3].
uint32_t factorOf(BlendFactor f, int channel, const uint8_t* s, const uint8_t* d) {
    switch (f) {
        case BlendFactor::ZERO: return 0;
        case BlendFactor::ONE: return 255;
        case BlendFactor::SRC_COLOR: return s[channel];
        case BlendFactor::ONE_MINUS_SRC_COLOR: return 255u - s[channel];
        case BlendFactor::SRC_ALPHA: return s[3];
        case BlendFactor::ONE_MINUS_SRC_ALPHA: return 255u - s[3];
        case BlendFactor::DST_COLOR: return d[channel];
        case BlendFactor::ONE_MINUS_DST_COLOR: return 255u - d[channel];
        case BlendFactor::DST_ALPHA: return d[3];
        case BlendFactor::ONE_MINUS_DST_ALPHA: return 255u - d[3];
    }
    return 0;
}

// min(255, round((s * Fs + d * Fd) / 255)); x / 255 is never half way.
uint8_t expectedChannel(const BlendFunc& blend, int channel, const uint8_t* s, const uint8_t* d) {
    const uint32_t sum = s[channel] * factorOf(blend.src, channel, s, d) + d[channel] * factorOf(blend.dst, channel, s, d);
    // Rounds in integers: 100 * 128 = 12800 gives 25855 / 510 = 50. With both factors ONE, 200 and
    // 100 give 300, capped to 255.
    return static_cast<uint8_t>(std::min<uint32_t>(255, (2 * sum + 255) / 510));
}

// Source pixels of every kind in one span: runs of 40 opaque and 40
// transparent pixels (the shortcuts of every width), then a run where only
// some pixels are; destination pixels all different.
void spanOfEveryKind(int count, std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    src.resize(static_cast<size_t>(count) * 4);
    dst.resize(src.size());
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            src[4 * i + c] = next();
            dst[4 * i + c] = next();
        }
        if (i < 40) src[4 * i + 3] = 255;
        else if (i < 80) src[4 * i + 3] = 0;
        else if (i % 3 == 0) src[4 * i + 3] = i % 2 ? 255 : 0;
    }
}

}  // namespace

// Spans long enough for every vector width and its shortcuts, with tails of
// every length.
TEST(PixelBlendTest, EveryFactorPairBlendsEveryPixelOfALongSpanAsTheFormulaSays) {
    // Sixteen consecutive lengths leave each remainder modulo 16 once.
    for (int count = 150; count < 166; ++count) {
        std::vector<uint8_t> src, dst;
        spanOfEveryKind(count, src, dst);
        for (int s = 0; s < FACTORS; ++s) {
            for (int d = 0; d < FACTORS; ++d) {
                const BlendFunc blend{static_cast<BlendFactor>(s), static_cast<BlendFactor>(d)};
                for (const bool narrow : {false, true}) {
                    std::vector<uint8_t> out = dst;
                    (narrow ? PixelBlend::narrowSpanFunction(blend) : PixelBlend::spanFunction(blend))(
                        out.data(), src.data(), count);
                    int wrong = 0;
                    // Stops after the pixel that brings the count to three, so one broken pair
                    // reports at most six channels instead of flooding the log.
                    for (int i = 0; i < count && wrong < 3; ++i) {
                        for (int c = 0; c < 4; ++c) {
                            const uint8_t expected = expectedChannel(blend, c, &src[4 * i], &dst[4 * i]);
                            if (out[4 * i + c] == expected) continue;
                            ADD_FAILURE() << (narrow ? "narrow" : "best") << " factors " << s << "," << d << " pixel "
                                          << i << " of " << count << " channel " << c << ": " << int(out[4 * i + c])
                                          << " instead of " << int(expected);
                            ++wrong;
                        }
                    }
                }
            }
        }
    }
}
