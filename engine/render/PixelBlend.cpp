#include "PixelBlend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace engine {

namespace {

constexpr int FACTOR_COUNT = static_cast<int>(BlendFactor::ONE_MINUS_DST_ALPHA) + 1;

// round(x / 255) for every x this file produces (up to 2 * 255 * 255 before
// the clamp, and exact wherever the clamp does not apply).
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

template <BlendFactor F>
inline uint32_t factor(int channel, const uint8_t* s, const uint8_t* d) {
    if constexpr (F == BlendFactor::ZERO) return 0;
    if constexpr (F == BlendFactor::ONE) return 255;
    if constexpr (F == BlendFactor::SRC_COLOR) return s[channel];
    if constexpr (F == BlendFactor::ONE_MINUS_SRC_COLOR) return 255u - s[channel];
    if constexpr (F == BlendFactor::SRC_ALPHA) return s[3];
    if constexpr (F == BlendFactor::ONE_MINUS_SRC_ALPHA) return 255u - s[3];
    if constexpr (F == BlendFactor::DST_COLOR) return d[channel];
    if constexpr (F == BlendFactor::ONE_MINUS_DST_COLOR) return 255u - d[channel];
    if constexpr (F == BlendFactor::DST_ALPHA) return d[3];
    if constexpr (F == BlendFactor::ONE_MINUS_DST_ALPHA) return 255u - d[3];
    return 0;
}

template <BlendFactor S, BlendFactor D>
void blendSpan(uint8_t* dst, const uint8_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const uint8_t* s = src + 4 * i;
        uint8_t* d = dst + 4 * i;
        uint32_t out[4];
        for (int c = 0; c < 4; ++c) {
            const uint32_t sum = s[c] * factor<S>(c, s, d) + d[c] * factor<D>(c, s, d);
            out[c] = std::min<uint32_t>(255u, div255(sum));
        }
        for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(out[c]);
    }
}

// The two factor pairs that need no arithmetic.
template <>
void blendSpan<BlendFactor::ONE, BlendFactor::ZERO>(uint8_t* dst, const uint8_t* src, int count) {
    std::memcpy(dst, src, static_cast<size_t>(count) * 4);
}

template <>
void blendSpan<BlendFactor::ZERO, BlendFactor::ONE>(uint8_t*, const uint8_t*, int) {}

template <int S, int D>
constexpr PixelBlend::SpanFunction entry() {
    return &blendSpan<static_cast<BlendFactor>(S), static_cast<BlendFactor>(D)>;
}

template <int S, size_t... D>
constexpr std::array<PixelBlend::SpanFunction, FACTOR_COUNT> row(std::index_sequence<D...>) {
    return {entry<S, static_cast<int>(D)>()...};
}

template <size_t... S>
constexpr std::array<std::array<PixelBlend::SpanFunction, FACTOR_COUNT>, FACTOR_COUNT> table(
    std::index_sequence<S...>) {
    return {row<static_cast<int>(S)>(std::make_index_sequence<FACTOR_COUNT>())...};
}

constexpr auto SPAN_FUNCTIONS = table(std::make_index_sequence<FACTOR_COUNT>());

}  // namespace

PixelBlend::SpanFunction PixelBlend::spanFunction(const BlendFunc& blend) {
    return SPAN_FUNCTIONS[static_cast<int>(blend.src)][static_cast<int>(blend.dst)];
}

}  // namespace engine
