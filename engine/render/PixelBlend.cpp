/*
 * Blends spans of four-byte pixels with a separate function for each pair of source and
 * destination factors, so the inner loops need no switch. The arithmetic is written as a scalar
 * loop, in 128-bit vectors and in 256-bit vectors, all meant to give the same bytes. Tables built
 * at compile time and indexed by the two factors hold pointers to these functions; the lookups at
 * the end choose a table, mostly by what VectorPaths reports, and return one entry. The functions
 * keep no state between calls, so one pointer can serve many spans.
 */
#include "render/PixelBlend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/Simd.h"
#include "base/VectorPaths.h"

namespace engine {

namespace {

// Every table has this many rows and columns, which relies on the factors being numbered from 0
// with ONE_MINUS_DST_ALPHA last. A factor numbered above it would index past the tables.
constexpr int FACTOR_COUNT = static_cast<int>(BlendFactor::ONE_MINUS_DST_ALPHA) + 1;

// round(x / 255) for every x this file produces (up to 2 * 255 * 255 before
// the clamp, and exact wherever the clamp does not apply).
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The weight of one channel, 0 to 255 standing for 0 to 1. Colour factors differ from channel to
// channel, while alpha factors read byte 3 for all four channels.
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
    // A factor without a branch above weighs nothing; the vector versions end on zero in the same
    // way.
    return 0;
}

// The formula in its plainest form, which the vector paths have to match byte for byte. It also
// finishes the last pixels of the 128-bit path. A count of zero or less touches nothing.
template <BlendFactor S, BlendFactor D>
void blendScalar(uint8_t* dst, const uint8_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const uint8_t* s = src + 4 * i;
        uint8_t* d = dst + 4 * i;
        uint32_t out[4];
        for (int c = 0; c < 4; ++c) {
            // With SRC_ALPHA and ONE_MINUS_SRC_ALPHA, a source channel of 200 at alpha 128 over
            // 100 sums to 200 * 128 + 100 * 127 = 38300, which div255 rounds to 150.
            const uint32_t sum = s[c] * factor<S>(c, s, d) + d[c] * factor<D>(c, s, d);
            // Two factors can add up to more than 1: with ONE and ONE, 200 over 100 gives 300 here
            // and is stored as 255. Without the clamp the byte would wrap round.
            out[c] = std::min<uint32_t>(255u, div255(sum));
        }
        // Stored only when all four are worked out, so every factor sees the destination pixel as
        // it was.
        for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(out[c]);
    }
}

#if TOOTH_SIMD

// Eight 16-bit channels: two pixels.
inline __m128i alphaOf(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }

// The vector twin of factor(), for two pixels widened to 16-bit lanes; a change to one has to be
// made in the other. Lanes hold 0 to 255, so taking them from 255 cannot wrap.
template <BlendFactor F>
inline __m128i factorOf(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    if constexpr (F == BlendFactor::ONE) return full;
    if constexpr (F == BlendFactor::SRC_COLOR) return s;
    if constexpr (F == BlendFactor::ONE_MINUS_SRC_COLOR) return _mm_sub_epi16(full, s);
    if constexpr (F == BlendFactor::SRC_ALPHA) return alphaOf(s);
    if constexpr (F == BlendFactor::ONE_MINUS_SRC_ALPHA) return _mm_sub_epi16(full, alphaOf(s));
    if constexpr (F == BlendFactor::DST_COLOR) return d;
    if constexpr (F == BlendFactor::ONE_MINUS_DST_COLOR) return _mm_sub_epi16(full, d);
    if constexpr (F == BlendFactor::DST_ALPHA) return alphaOf(d);
    if constexpr (F == BlendFactor::ONE_MINUS_DST_ALPHA) return _mm_sub_epi16(full, alphaOf(d));
    return _mm_setzero_si128();
}

// Products of bytes fit 16 bits; their sum saturates, which the final clamp
// to 255 makes exact: every sum of 65025 and more ends as 255.
// round(x / 255) as ((x + 128) * 257) >> 16.
inline __m128i div255(__m128i x) {
    // A saturated sum comes out as 256, not 255: 65535 * 257 >> 16 is 256. The callers' unsigned
    // pack brings that down to 255, so this result must not be narrowed by plain truncation.
    return _mm_mulhi_epu16(_mm_adds_epu16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// One weighted sum for two widened pixels. A ZERO factor drops its multiplication at compile time,
// which changes no byte.
template <BlendFactor S, BlendFactor D>
inline __m128i combine(__m128i s, __m128i d) {
    __m128i sum = _mm_setzero_si128();
    if constexpr (S != BlendFactor::ZERO) sum = _mm_mullo_epi16(s, factorOf<S>(s, d));
    if constexpr (D != BlendFactor::ZERO) sum = _mm_adds_epu16(sum, _mm_mullo_epi16(d, factorOf<D>(s, d)));
    return div255(sum);
}

// Shortcuts for four source pixels that are all transparent or all opaque,
// the usual case inside pictures, where the factors leave dst or src as is.
template <BlendFactor S, BlendFactor D>
constexpr bool transparentKeepsDst() {
    // At alpha 0 both destination factors weigh 255 and the source factors 0, so the sum is d *
    // 255, which rounds back to d. ONE is not among the source factors because a pixel of alpha 0
    // may still carry colour that it would add.
    return (S == BlendFactor::ZERO || S == BlendFactor::SRC_ALPHA) &&
           (D == BlendFactor::ONE_MINUS_SRC_ALPHA || D == BlendFactor::ONE);
}

// At alpha 255 both source factors weigh 255 and the destination factor 0, so the sum rounds back
// to the source byte.
template <BlendFactor S, BlendFactor D>
constexpr bool opaqueGivesSrc() {
    return (S == BlendFactor::SRC_ALPHA || S == BlendFactor::ONE) && D == BlendFactor::ONE_MINUS_SRC_ALPHA;
}

// Whether all four pixels have the alpha held in `value`. Whole 32-bit lanes are compared after
// masking, so the colour bits of `value` have to be zero.
inline int alphaMatches(__m128i s, __m128i value) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), value)) == 0xFFFF;
}

// Blends four pixels whose source is already loaded. The shortcuts come before the destination is
// read, so a transparent group costs no access to it.
template <BlendFactor S, BlendFactor D>
inline void blendFour(uint8_t* dst, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    if constexpr (transparentKeepsDst<S, D>()) {
        if (alphaMatches(s, zero)) return;
    }
    if constexpr (opaqueGivesSrc<S, D>()) {
        if (alphaMatches(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)))) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
            return;
        }
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    // Bytes are widened by interleaving with zeros, pixels 0 and 1 in the low half and 2 and 3 in
    // the high half. The pack below restores their order and clamps each lane to 255.
    const __m128i low = combine<S, D>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = combine<S, D>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(low, high));
}

// Sixteen pixels at a time where a shortcut applies: inside pictures whole
// runs are opaque or transparent, and one test settles all sixteen.
template <BlendFactor S, BlendFactor D>
void blendSpan(uint8_t* dst, const uint8_t* src, int count) {
    constexpr bool shortcuts = transparentKeepsDst<S, D>() || opaqueGivesSrc<S, D>();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    // Without a shortcut, grouping by sixteen would gain nothing, so the loop is left out for such
    // pairs.
    if constexpr (shortcuts) {
        for (; i + 16 <= count; i += 16) {
            const auto* from = reinterpret_cast<const __m128i*>(src + 4 * i);
            const __m128i s0 = _mm_loadu_si128(from), s1 = _mm_loadu_si128(from + 1);
            const __m128i s2 = _mm_loadu_si128(from + 2), s3 = _mm_loadu_si128(from + 3);
            if constexpr (transparentKeepsDst<S, D>()) {
                // The OR of the alphas is 0 only when all sixteen are 0.
                const __m128i any = _mm_or_si128(_mm_or_si128(s0, s1), _mm_or_si128(s2, s3));
                if (alphaMatches(any, _mm_setzero_si128())) continue;
            }
            auto* to = reinterpret_cast<__m128i*>(dst + 4 * i);
            if constexpr (opaqueGivesSrc<S, D>()) {
                // The AND of the alphas is 255 only when all sixteen are 255.
                const __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), _mm_and_si128(s2, s3));
                if (alphaMatches(all, alphaMask)) {
                    _mm_storeu_si128(to, s0);
                    _mm_storeu_si128(to + 1, s1);
                    _mm_storeu_si128(to + 2, s2);
                    _mm_storeu_si128(to + 3, s3);
                    continue;
                }
            }
            // A mixed block goes on in fours, and each four tests the shortcuts again, so a block
            // that is opaque on one side only still saves part of the work.
            blendFour<S, D>(dst + 4 * i, s0);
            blendFour<S, D>(dst + 4 * i + 16, s1);
            blendFour<S, D>(dst + 4 * i + 32, s2);
            blendFour<S, D>(dst + 4 * i + 48, s3);
        }
    }
    for (; i + 4 <= count; i += 4) {
        blendFour<S, D>(dst + 4 * i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)));
    }
    // At most three pixels are left here. Vector loads would run past the end of the span, so the
    // scalar loop takes them.
    blendScalar<S, D>(dst + 4 * i, src + 4 * i, count - i);
}

#else

// Without vectors the same name leads to the scalar loop, so the tables below need no second form.
template <BlendFactor S, BlendFactor D>
void blendSpan(uint8_t* dst, const uint8_t* src, int count) {
    blendScalar<S, D>(dst, src, count);
}

#endif

// The two factor pairs that need no arithmetic.
template <>
void blendSpan<BlendFactor::ONE, BlendFactor::ZERO>(uint8_t* dst, const uint8_t* src, int count) {
    // An empty span may come with no pixels at all (memcpy of a null pointer is undefined).
    if (count > 0) std::memcpy(dst, src, static_cast<size_t>(count) * 4);
}

// Each destination byte times 255 rounds back to itself, so there is nothing to write. Both
// specialisations have to stand before the first use of blendSpan for their pair, which the tables
// below make.
template <>
void blendSpan<BlendFactor::ZERO, BlendFactor::ONE>(uint8_t*, const uint8_t*, int) {}

#if defined(__x86_64__) && defined(__GNUC__)
// The code below tests this macro before it names a 256-bit function. Where it is not defined, the
// wide tables hold the same functions as the narrow ones and widest() does not choose them.
#define TOOTH_BLEND_AVX2 1

// The same arithmetic on eight pixels at a time, for processors that have
// AVX2 (chosen when the program starts); lanes of 128 bits unpack and pack
// back in the same order, so the bytes come out as in the loops above.
#define AVX2 __attribute__((target("avx2")))

// Copies the fourth 16-bit lane of every pixel, its alpha, over all four of its lanes.
AVX2 inline __m256i alphaOf256(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF);
}

// Has to agree with factor() and factorOf() branch for branch, or the bytes would depend on the
// processor.
template <BlendFactor F>
AVX2 inline __m256i factorOf256(__m256i s, __m256i d) {
    const __m256i full = _mm256_set1_epi16(255);
    if constexpr (F == BlendFactor::ONE) return full;
    if constexpr (F == BlendFactor::SRC_COLOR) return s;
    if constexpr (F == BlendFactor::ONE_MINUS_SRC_COLOR) return _mm256_sub_epi16(full, s);
    if constexpr (F == BlendFactor::SRC_ALPHA) return alphaOf256(s);
    if constexpr (F == BlendFactor::ONE_MINUS_SRC_ALPHA) return _mm256_sub_epi16(full, alphaOf256(s));
    if constexpr (F == BlendFactor::DST_COLOR) return d;
    if constexpr (F == BlendFactor::ONE_MINUS_DST_COLOR) return _mm256_sub_epi16(full, d);
    if constexpr (F == BlendFactor::DST_ALPHA) return alphaOf256(d);
    if constexpr (F == BlendFactor::ONE_MINUS_DST_ALPHA) return _mm256_sub_epi16(full, alphaOf256(d));
    return _mm256_setzero_si256();
}

template <BlendFactor S, BlendFactor D>
AVX2 inline __m256i combine256(__m256i s, __m256i d) {
    __m256i sum = _mm256_setzero_si256();
    if constexpr (S != BlendFactor::ZERO) sum = _mm256_mullo_epi16(s, factorOf256<S>(s, d));
    if constexpr (D != BlendFactor::ZERO) sum = _mm256_adds_epu16(sum, _mm256_mullo_epi16(d, factorOf256<D>(s, d)));
    return _mm256_mulhi_epu16(_mm256_adds_epu16(sum, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// All eight pixels match when all 32 mask bits are set, which reads as -1 in a signed int.
AVX2 inline bool alphaMatches256(__m256i s, __m256i value) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), value)) == -1;
}

// Where the destination's pixels are read from: the destination itself, or
// one background pixel the destination is not filled with yet.
struct OnDst {
    AVX2 __m256i operator()(const uint8_t* dst) const { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst)); }
    // Tells the blend functions at compile time whether the destination already holds the pixels
    // underneath. If it does, leaving it alone is a valid result.
    static constexpr bool reads = true;
};
struct OnBackground {
    // The background pixel repeated eight times.
    __m256i pixels;
    AVX2 __m256i operator()(const uint8_t*) const { return pixels; }
    static constexpr bool reads = false;
};

template <BlendFactor S, BlendFactor D, class Under = OnDst>
AVX2 inline void blendEight(uint8_t* dst, __m256i s, const Under& under = Under{}) {
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (transparentKeepsDst<S, D>()) {
        if (alphaMatches256(s, zero)) {
            // The destination does not hold the background yet, so a transparent group still has
            // to write it. Returning at once would leave old pixels there.
            if constexpr (!Under::reads) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), under(dst));
            return;
        }
    }
    if constexpr (opaqueGivesSrc<S, D>()) {
        if (alphaMatches256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
            return;
        }
    }
    const __m256i d = under(dst);
    // Unpacking works within each 128-bit half: `low` gets pixels 0, 1, 4 and 5, `high` gets 2, 3,
    // 6 and 7. The pack interleaves the halves the same way, which puts the pixels back in order.
    const __m256i low = combine256<S, D>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i high = combine256<S, D>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_packus_epi16(low, high));
}

template <BlendFactor S, BlendFactor D, class Under = OnDst>
AVX2 void blendSpanAvx2(uint8_t* dst, const uint8_t* src, int count, const Under& under = Under{}) {
    constexpr bool shortcuts = transparentKeepsDst<S, D>() || opaqueGivesSrc<S, D>();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    if constexpr (shortcuts) {
        for (; i + 32 <= count; i += 32) {
            const auto* from = reinterpret_cast<const __m256i*>(src + 4 * i);
            const __m256i s0 = _mm256_loadu_si256(from), s1 = _mm256_loadu_si256(from + 1);
            const __m256i s2 = _mm256_loadu_si256(from + 2), s3 = _mm256_loadu_si256(from + 3);
            // Skipping the block is right only when the destination already holds what lies
            // underneath. On a background, blendEight writes it instead.
            if constexpr (transparentKeepsDst<S, D>() && Under::reads) {
                const __m256i any = _mm256_or_si256(_mm256_or_si256(s0, s1), _mm256_or_si256(s2, s3));
                if (alphaMatches256(any, _mm256_setzero_si256())) continue;
            }
            auto* to = reinterpret_cast<__m256i*>(dst + 4 * i);
            if constexpr (opaqueGivesSrc<S, D>()) {
                const __m256i all = _mm256_and_si256(_mm256_and_si256(s0, s1), _mm256_and_si256(s2, s3));
                if (alphaMatches256(all, alphaMask)) {
                    _mm256_storeu_si256(to, s0);
                    _mm256_storeu_si256(to + 1, s1);
                    _mm256_storeu_si256(to + 2, s2);
                    _mm256_storeu_si256(to + 3, s3);
                    continue;
                }
            }
            blendEight<S, D>(dst + 4 * i, s0, under);
            blendEight<S, D>(dst + 4 * i + 32, s1, under);
            blendEight<S, D>(dst + 4 * i + 64, s2, under);
            blendEight<S, D>(dst + 4 * i + 96, s3, under);
        }
    }
    for (; i + 8 <= count; i += 8) {
        blendEight<S, D>(dst + 4 * i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * i)), under);
    }
    // The last few pixels (every span of a triangle has them) as one group
    // of eight: masked loads read nothing (and fault nowhere) past the span,
    // and the masked store writes its pixels only.
    if (i < count) {
        // A lane is set where its index is below the number of pixels left: with count 11, i is 8
        // here and lanes 0 to 2 are set.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        auto* at = reinterpret_cast<int*>(dst + 4 * i);
        alignas(32) uint8_t to[32];
        // blendEight may return without writing when the source is transparent, so `to` must
        // already hold the destination's pixels, or the store below would write unset bytes.
        if constexpr (Under::reads) _mm256_store_si256(reinterpret_cast<__m256i*>(to), _mm256_maskload_epi32(at, lanes));
        // Lanes past the span load as zero, so their alpha is 0. They do not hinder the
        // transparent shortcut, and they keep the opaque one from being taken for a partial group.
        blendEight<S, D>(to, _mm256_maskload_epi32(reinterpret_cast<const int*>(src + 4 * i), lanes), under);
        _mm256_maskstore_epi32(at, lanes, _mm256_load_si256(reinterpret_cast<const __m256i*>(to)));
    }
}

// A source factor that does not read the destination: a span of one source
// pixel works out the source's share of the sum once.
template <BlendFactor S>
constexpr bool sourceOnly() {
    return S == BlendFactor::ZERO || S == BlendFactor::ONE || S == BlendFactor::SRC_COLOR ||
           S == BlendFactor::ONE_MINUS_SRC_COLOR || S == BlendFactor::SRC_ALPHA || S == BlendFactor::ONE_MINUS_SRC_ALPHA;
}

// combine256 for one pixel's lanes `s` whose share of the sum is made.
template <BlendFactor D>
AVX2 inline __m256i withShare(__m256i share, __m256i s, __m256i d) {
    // `share` is the source's product before rounding. Rounding happens once, on the whole sum, so
    // the bytes equal those of combine256.
    __m256i sum = share;
    if constexpr (D != BlendFactor::ZERO) sum = _mm256_adds_epu16(sum, _mm256_mullo_epi16(d, factorOf256<D>(s, d)));
    return _mm256_mulhi_epu16(_mm256_adds_epu16(sum, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// `count` pixels of src[0]: blendEight's bytes, with the source's lanes and
// share made once and its shortcuts decided once.
template <BlendFactor S, BlendFactor D>
AVX2 void blendOnePixelAvx2(uint8_t* dst, const uint8_t* src, int count) {
    uint32_t word;
    std::memcpy(&word, src, 4);
    // Alpha is the fourth byte in memory, which is the top byte of a word on this little-endian
    // processor.
    const uint32_t alpha = word >> 24;
    if constexpr (transparentKeepsDst<S, D>()) {
        if (alpha == 0) return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pixels = _mm256_set1_epi32(static_cast<int>(word));
    const bool copies = opaqueGivesSrc<S, D>() && alpha == 255;
    const __m256i s = _mm256_unpacklo_epi8(pixels, zero);  // the same lanes in both halves
    __m256i share = zero;
    // Zero stands in for the destination, which is valid only because onePixelEntry() admits just
    // the source factors that sourceOnly() accepts.
    if constexpr (S != BlendFactor::ZERO) share = _mm256_mullo_epi16(s, factorOf256<S>(s, zero));
    for (int i = 0; i < count; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(dst + 4 * i);
        const bool whole = i + 8 <= count;
        // Used for the last, partial group only, to keep both the load and the store within the
        // span.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        __m256i out = pixels;
        // An opaque pixel is stored as it is, without reading the destination.
        if (!copies) {
            const __m256i d = whole ? _mm256_loadu_si256(at) : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), lanes);
            out = _mm256_packus_epi16(withShare<D>(share, s, _mm256_unpacklo_epi8(d, zero)),
                                      withShare<D>(share, s, _mm256_unpackhi_epi8(d, zero)));
        }
        if (whole) _mm256_storeu_si256(at, out);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(at), lanes, out);
    }
}

// Gives blendSpanAvx2 the plain three-argument signature that the span tables store.
template <BlendFactor S, BlendFactor D>
AVX2 void blendOnDstAvx2(uint8_t* dst, const uint8_t* src, int count) {
    blendSpanAvx2<S, D>(dst, src, count, OnDst{});
}

template <BlendFactor S, BlendFactor D>
AVX2 void blendOnBackgroundAvx2(uint8_t* dst, const uint8_t* src, int count, uint32_t background) {
    blendSpanAvx2<S, D>(dst, src, count, OnBackground{_mm256_set1_epi32(static_cast<int>(background))});
}

#undef AVX2
#endif

// The plain loop, the vectors every processor here has, the widest it offers.
enum class Width { Plain, Narrow, Wide };

// The two pairs without arithmetic (a copy, and nothing) keep their own
// functions on every path.
template <BlendFactor S, BlendFactor D>
constexpr bool needsArithmetic() {
    return !((S == BlendFactor::ONE && D == BlendFactor::ZERO) || (S == BlendFactor::ZERO && D == BlendFactor::ONE));
}

// The table entry for spans of one repeated pixel, or nullptr where the pair needs no arithmetic,
// the source factor reads the destination, or the build has no 256-bit path.
template <int S, int D>
constexpr PixelBlend::SpanFunction onePixelEntry() {
#if defined(TOOTH_BLEND_AVX2)
    constexpr auto src = static_cast<BlendFactor>(S);
    constexpr auto dst = static_cast<BlendFactor>(D);
    if constexpr (needsArithmetic<src, dst>() && sourceOnly<src>()) return &blendOnePixelAvx2<src, dst>;
#endif
    return nullptr;
}

// Chooses the function for one pair and width. Pairs without arithmetic pass both tests and reach
// blendSpan's specialisations whatever the width.
template <int S, int D, Width W>
constexpr PixelBlend::SpanFunction entry() {
    constexpr auto src = static_cast<BlendFactor>(S);
    constexpr auto dst = static_cast<BlendFactor>(D);
    if constexpr (W == Width::Plain && needsArithmetic<src, dst>()) return &blendScalar<src, dst>;
#if defined(TOOTH_BLEND_AVX2)
    if constexpr (W == Width::Wide && needsArithmetic<src, dst>()) return &blendOnDstAvx2<src, dst>;
#endif
    return &blendSpan<src, dst>;
}

// A span blended onto one background pixel the destination is not filled
// with yet: the same bytes as filling it first, which the plain and narrow
// paths do.
template <int S, int D, Width W>
void fillThenBlend(uint8_t* dst, const uint8_t* src, int count, uint32_t background) {
    // The fill has to come first, because the blend reads the destination. For the pair ZERO and
    // ONE the blend does nothing, and the fill is the whole result.
    std::fill_n(reinterpret_cast<uint32_t*>(dst), std::max(count, 0), background);
    entry<S, D, W>()(dst, src, count);
}

template <int S, int D, Width W>
constexpr PixelBlend::BackgroundSpanFunction backgroundEntry() {
#if defined(TOOTH_BLEND_AVX2)
    constexpr auto src = static_cast<BlendFactor>(S);
    constexpr auto dst = static_cast<BlendFactor>(D);
    // The copying and the empty pair go to fillThenBlend even on the wide path, as entry() has no
    // 256-bit function for them.
    if constexpr (W == Width::Wide && needsArithmetic<src, dst>()) return &blendOnBackgroundAvx2<src, dst>;
#endif
    return &fillThenBlend<S, D, W>;
}

// This and the two types below wrap a chooser as a type, so that one table builder can serve them
// all. `Function` is the pointer type, and of<S, D>() gives the entry for a pair.
template <Width W>
struct SpanEntries {
    using Function = PixelBlend::SpanFunction;
    template <int S, int D>
    static constexpr Function of() { return entry<S, D, W>(); }
};

struct OnePixelEntries {
    using Function = PixelBlend::SpanFunction;
    template <int S, int D>
    static constexpr Function of() { return onePixelEntry<S, D>(); }
};

template <Width W>
struct BackgroundEntries {
    using Function = PixelBlend::BackgroundSpanFunction;
    template <int S, int D>
    static constexpr Function of() { return backgroundEntry<S, D, W>(); }
};

template <class Entries>
using FactorTable = std::array<std::array<typename Entries::Function, FACTOR_COUNT>, FACTOR_COUNT>;

template <class Entries, int S, size_t... D>
constexpr std::array<typename Entries::Function, FACTOR_COUNT> row(std::index_sequence<D...>) {
    // Expands to one entry per destination factor, in rising order, so the position in the row
    // equals the factor's number.
    return {Entries::template of<S, static_cast<int>(D)>()...};
}

// One function per pair of factors, indexed [src][dst].
template <class Entries, size_t... S>
constexpr FactorTable<Entries> table(std::index_sequence<S...>) {
    return {row<Entries, static_cast<int>(S)>(std::make_index_sequence<FACTOR_COUNT>())...};
}

using SpanTable = FactorTable<SpanEntries<Width::Plain>>;
using BackgroundTable = FactorTable<BackgroundEntries<Width::Plain>>;

// Being constexpr, the tables are filled before any code runs and can be used from other files'
// static initialisers. Building them also instantiates the functions they point to.
constexpr SpanTable PLAIN_SPAN_FUNCTIONS = table<SpanEntries<Width::Plain>>(std::make_index_sequence<FACTOR_COUNT>());
constexpr SpanTable SPAN_FUNCTIONS = table<SpanEntries<Width::Narrow>>(std::make_index_sequence<FACTOR_COUNT>());
constexpr SpanTable WIDE_SPAN_FUNCTIONS = table<SpanEntries<Width::Wide>>(std::make_index_sequence<FACTOR_COUNT>());

// May hold nullptr, unlike the other tables, so callers have to test what they get.
constexpr SpanTable ONE_PIXEL_FUNCTIONS = table<OnePixelEntries>(std::make_index_sequence<FACTOR_COUNT>());

constexpr BackgroundTable PLAIN_BACKGROUND_FUNCTIONS = table<BackgroundEntries<Width::Plain>>(std::make_index_sequence<FACTOR_COUNT>());
constexpr BackgroundTable BACKGROUND_FUNCTIONS = table<BackgroundEntries<Width::Narrow>>(std::make_index_sequence<FACTOR_COUNT>());
constexpr BackgroundTable WIDE_BACKGROUND_FUNCTIONS = table<BackgroundEntries<Width::Wide>>(std::make_index_sequence<FACTOR_COUNT>());

// Asked again at every lookup that depends on it, so a change in VectorPaths affects later
// lookups, while a pointer already fetched keeps its path.
Width widest() {
    if (!VectorPaths::enabled()) return Width::Plain;
#if defined(TOOTH_BLEND_AVX2)
    // Has to be tested before a 256-bit function is handed out, since a processor without AVX2
    // faults on its instructions.
    if (VectorPaths::hasWideVectors()) return Width::Wide;
#endif
    return Width::Narrow;
}

const SpanTable& spanTable() {
    switch (widest()) {
        case Width::Plain: return PLAIN_SPAN_FUNCTIONS;
        case Width::Wide: return WIDE_SPAN_FUNCTIONS;
        default: return SPAN_FUNCTIONS;
    }
}

const BackgroundTable& backgroundTable() {
    switch (widest()) {
        case Width::Plain: return PLAIN_BACKGROUND_FUNCTIONS;
        case Width::Wide: return WIDE_BACKGROUND_FUNCTIONS;
        default: return BACKGROUND_FUNCTIONS;
    }
}

}  // namespace

PixelBlend::SpanFunction PixelBlend::spanFunction(const BlendFunc& blend) {
    return spanTable()[static_cast<int>(blend.src)][static_cast<int>(blend.dst)];
}

PixelBlend::BackgroundSpanFunction PixelBlend::backgroundSpanFunction(const BlendFunc& blend) {
    return backgroundTable()[static_cast<int>(blend.src)][static_cast<int>(blend.dst)];
}

// Takes the narrow table directly, without asking widest(), so switching vector paths off does not
// turn this into the plain loop.
PixelBlend::BackgroundSpanFunction PixelBlend::narrowBackgroundSpanFunction(const BlendFunc& blend) {
    return BACKGROUND_FUNCTIONS[static_cast<int>(blend.src)][static_cast<int>(blend.dst)];
}

PixelBlend::SpanFunction PixelBlend::onePixelSpanFunction(const BlendFunc& blend) {
    // The one-pixel functions exist only as 256-bit code, so any other width gets nullptr and the
    // caller has to use an ordinary span function.
    if (widest() != Width::Wide) return nullptr;
    return ONE_PIXEL_FUNCTIONS[static_cast<int>(blend.src)][static_cast<int>(blend.dst)];
}

PixelBlend::SpanFunction PixelBlend::narrowSpanFunction(const BlendFunc& blend) {
    return SPAN_FUNCTIONS[static_cast<int>(blend.src)][static_cast<int>(blend.dst)];
}

}  // namespace engine
