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

    // The fastest the processor offers, or the plain loop while vector paths
    // are off (VectorPaths).
    static SpanFunction spanFunction(const BlendFunc& blend);
    // The same without the wider vectors a processor may offer (the two
    // give the same bytes; tests compare both with the formula).
    static SpanFunction narrowSpanFunction(const BlendFunc& blend);
    // For `count` source pixels that are all src[0] (only it is read): the
    // same bytes, with the source's share of the sum made once. nullptr
    // where the processor has no such path or the source factor reads the
    // destination.
    static SpanFunction onePixelSpanFunction(const BlendFunc& blend);
    // Blends `count` source pixels onto `background` (one RGBA pixel as its
    // four bytes lie in memory) and writes them to the destination, which is
    // not read: the same bytes as filling it with the background first.
    using BackgroundSpanFunction = void (*)(uint8_t* dst, const uint8_t* src, int count, uint32_t background);
    static BackgroundSpanFunction backgroundSpanFunction(const BlendFunc& blend);
    static BackgroundSpanFunction narrowBackgroundSpanFunction(const BlendFunc& blend);
    static void blendSpan(uint8_t* dst, const uint8_t* src, int count, const BlendFunc& blend) {
        spanFunction(blend)(dst, src, count);
    }
};

}  // namespace engine
