#pragma once

#include <cstdint>

#include "core/scene/BlendFunc.h"

namespace engine {

// The blend stage of a GPU on 8-bit RGBA pixels: every channel becomes
//   min(1, src * srcFactor + dst * dstFactor)
// with channels read as 0..1 (byte / 255) and the result rounded to the
// nearest byte. Factors are the BlendFunc's, applied to all four channels
// alike (alpha included), so {SRC_ALPHA, ONE_MINUS_SRC_ALPHA} leaves
// src.a * src.a + dst.a * (1 - src.a) in the alpha channel.
class PixelBlend {
public:
    // Blends `count` source pixels onto the destination pixels in place.
    using SpanFunction = void (*)(uint8_t* dst, const uint8_t* src, int count);

    static SpanFunction spanFunction(const BlendFunc& blend);
    // The same without the wider vectors a processor may offer (the two
    // give the same bytes; tests compare both with the formula).
    static SpanFunction narrowSpanFunction(const BlendFunc& blend);
    // `span` (the function of `blend`) onto pixels that are `background`
    // (RGBA bytes as one word) first: dst is written once, a copy where
    // the source is opaque and the blend gives the source there.
    static void blendOverFill(const BlendFunc& blend, SpanFunction span, uint8_t* dst, const uint8_t* src, int count,
                              uint32_t background);
    static void blendSpan(uint8_t* dst, const uint8_t* src, int count, const BlendFunc& blend) {
        spanFunction(blend)(dst, src, count);
    }
};

}  // namespace engine
