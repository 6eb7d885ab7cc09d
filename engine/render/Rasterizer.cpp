#include "render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/Simd.h"
#include "base/VectorPaths.h"
#include "render/PixelBlend.h"

namespace engine {

namespace {

inline uint8_t mul255(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

inline bool isWhite(const Color4B& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

inline bool sameColor(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    return a.color == b.color && a.color == c.color;
}

Color4B premultiplied(const Color4B& c) { return {mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a}; }

// Pixels up to the end of the last group of four.
inline int wholeGroups(int count) { return (count + 3) & ~3; }

// Rounded-down or up coordinates of any size, kept in int range.
inline int clampedInt(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

inline uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

#if TOOTH_SIMD

constexpr int MAX_PACKED_SIDE = 32767;

// The nearest texels of the span's pixels [0, count - count % 4), four at a
// time with the same float steps as the scalar loop (a multiply, an add, the
// clamp), so they pick the same texels; a coordinate that is not a number
// clamps to 0 (max gives its second operand then). Returns the pixels done.
// OneRow: v does not step along the span, so every texel is on the row of
// its first. MayRepeat: four pixels may land on one texel (a magnified
// picture), which is then taken with one load; either way the same texels.
template <bool OneRow, bool MayRepeat>
int sampleFour(const uint8_t* texels, int tw, float uStart, float du, float maxU, float vStart, float dv, float maxV,
               int count, uint8_t* out) {
    const __m128 zero = _mm_setzero_ps(), uMax = _mm_set1_ps(maxU), vMax = _mm_set1_ps(maxV);
    const __m128 uFrom = _mm_set1_ps(uStart), vFrom = _mm_set1_ps(vStart);
    const __m128 uStep = _mm_set1_ps(du), vStep = _mm_set1_ps(dv), four = _mm_set1_ps(4);
    const __m128i width = _mm_set1_epi32(tw);
    // The first pixel's row, as every lane would step to it.
    const __m128i firstRow = _mm_set1_epi32(_mm_cvttss_si32(_mm_min_ss(_mm_max_ss(_mm_add_ss(vFrom, _mm_mul_ss(vStep, zero)), zero), vMax)));
    const __m128i rowStart = _mm_madd_epi16(firstRow, width);
    __m128 index = _mm_set_ps(3, 2, 1, 0);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 fu = _mm_min_ps(_mm_max_ps(_mm_add_ps(uFrom, _mm_mul_ps(uStep, index)), zero), uMax);
        __m128i texel;
        if constexpr (OneRow) {
            texel = _mm_add_epi32(rowStart, _mm_cvttps_epi32(fu));
        } else {
            const __m128 fv = _mm_min_ps(_mm_max_ps(_mm_add_ps(vFrom, _mm_mul_ps(vStep, index)), zero), vMax);
            // Rows and the width fit 15 bits (MAX_PACKED_SIDE), so row * width
            // is one 16-bit multiply-add per lane.
            texel = _mm_add_epi32(_mm_madd_epi16(_mm_cvttps_epi32(fv), width), _mm_cvttps_epi32(fu));
        }
        index = _mm_add_ps(index, four);
        uint8_t* to = out + 4 * i;
        if constexpr (MayRepeat) {
            const __m128i first = _mm_shuffle_epi32(texel, 0);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(texel, first)) == 0xFFFF) {
                uint32_t word;
                std::memcpy(&word, texels + static_cast<size_t>(_mm_cvtsi128_si32(texel)) * 4, 4);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_set1_epi32(static_cast<int>(word)));
                continue;
            }
        }
        const uint64_t low = static_cast<uint64_t>(_mm_cvtsi128_si64(texel));
        const uint64_t high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(texel, texel)));
        std::memcpy(to, texels + static_cast<size_t>(low & 0xFFFFFFFFu) * 4, 4);
        std::memcpy(to + 4, texels + static_cast<size_t>(low >> 32) * 4, 4);
        std::memcpy(to + 8, texels + static_cast<size_t>(high & 0xFFFFFFFFu) * 4, 4);
        std::memcpy(to + 12, texels + static_cast<size_t>(high >> 32) * 4, 4);
    }
    return i;
}

// Four pixels can share a texel only when three steps span less than one.
int sampleSpan(const uint8_t* texels, int tw, float uStart, float du, float maxU, float vStart, float dv, float maxV,
               int count, uint8_t* out) {
    const bool mayRepeat = std::abs(du) < 0.34f && std::abs(dv) < 0.34f;
    if (dv == 0) {
        return mayRepeat ? sampleFour<true, true>(texels, tw, uStart, du, maxU, vStart, dv, maxV, count, out)
                         : sampleFour<true, false>(texels, tw, uStart, du, maxU, vStart, dv, maxV, count, out);
    }
    return mayRepeat ? sampleFour<false, true>(texels, tw, uStart, du, maxU, vStart, dv, maxV, count, out)
                     : sampleFour<false, false>(texels, tw, uStart, du, maxU, vStart, dv, maxV, count, out);
}

#endif

}  // namespace

void Rasterizer::clear(Image& target, const Color4B& color) {
    uint8_t* p = target.getData();
    const size_t pixels = static_cast<size_t>(target.getWidth()) * target.getHeight();
    for (size_t i = 0; i < pixels; ++i) {
        p[4 * i] = color.r;
        p[4 * i + 1] = color.g;
        p[4 * i + 2] = color.b;
        p[4 * i + 3] = color.a;
    }
}

// Pixel centres of a triangle lie within its extent, and its spans stay
// there but for rounding far below the margin as long as its corners are
// within a million pixels; beyond that nothing is ruled out.
bool Rasterizer::reachesColumns(double left, double right, int first, int end) {
    constexpr double FAR = 1 << 20, MARGIN = 0.25;
    if (first >= end) return false;
    if (!(std::abs(left) < FAR && std::abs(right) < FAR)) return true;
    return std::floor(right - 0.5 + MARGIN) >= first && std::ceil(left - 0.5 - MARGIN) < end;
}

// The constant term comes from the lower of the two end points, so the two
// triangles sharing an edge compute exactly opposite values for it.
Rasterizer::Edge Rasterizer::edgeBetween(const Vec2& p, const Vec2& q) {
    Edge e;
    e.a = -(static_cast<double>(q.y) - p.y);
    e.b = static_cast<double>(q.x) - p.x;
    const bool pFirst = p.x < q.x || (p.x == q.x && p.y < q.y);
    const Vec2& base = pFirst ? p : q;
    e.c = -(e.a * base.x + e.b * base.y);
    if (e.b == 0 && e.a != 0) e.uprightBound = clampedInt(std::ceil(-e.c / e.a - 0.5));
    if (e.a != 0) e.inverseA = 1 / e.a;
    return e;
}

// The first column whose centre is past the edge on its row: ceil(-k / a -
// 0.5). A multiply by 1 / a lands within a billionth of the quotient for any
// column within a million, so where that is more than a millionth from a
// whole column it rounds to the same one; elsewhere the division decides.
inline int Rasterizer::boundOf(const Edge& e, double k) {
    constexpr double NEAR = 1e-6, FAR = 1 << 20;
    const double near = -k * e.inverseA - 0.5;
    if (std::abs(near) < FAR) {
        const double column = std::ceil(near);
        if (column - near > NEAR && column - near < 1 - NEAR) return static_cast<int>(column);
    }
    return clampedInt(std::ceil(-k / e.a - 0.5));
}

// Narrows [begin, end) to the pixel centres inside all three edges: a centre
// exactly on an edge is inside when the triangle lies to its right or above
// it, outside otherwise.
bool Rasterizer::clipSpan(const Edge (&edges)[3], Span& span, int width) {
    span.begin = 0;
    span.end = width;
    for (const Edge& e : edges) {
        const double k = e.b * span.y + e.c;
        if (e.a == 0) {
            if (k < 0 || (k == 0 && e.b < 0)) return false;
            continue;
        }
        const int bound = e.b == 0 ? e.uprightBound : boundOf(e, k);
        if (e.a > 0) span.begin = std::max(span.begin, bound);
        else span.end = std::min(span.end, bound);
    }
    return span.begin < span.end;
}

Rasterizer::Plane Rasterizer::planeFor(const RasterVertex* const (&v)[3], double f0, double f1, double f2) {
    const double x0 = v[0]->position.x, y0 = v[0]->position.y;
    const double e1x = v[1]->position.x - x0, e1y = v[1]->position.y - y0;
    const double e2x = v[2]->position.x - x0, e2y = v[2]->position.y - y0;
    const double area2 = e1x * e2y - e2x * e1y;
    Plane p;
    p.dx = ((f1 - f0) * e2y - (f2 - f0) * e1y) / area2;
    p.dy = ((f2 - f0) * e1x - (f1 - f0) * e2x) / area2;
    p.at0 = f0 - p.dx * x0 - p.dy * y0;
    return p;
}

void Rasterizer::drawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const Image* texture, const BlendFunc& blend, bool premultipliedColor) {
    if (!target_ || target_->isEmpty()) return;
    if (texture && texture->isEmpty()) return;
    // Most triangles of a run miss most bands: rule them out first.
    const float lowest = std::min({a.position.y, b.position.y, c.position.y});
    const float highest = std::max({a.position.y, b.position.y, c.position.y});
    if (highest < rowBegin_ - 1 || lowest > rowEnd_ + 1) return;
    const double area2 = (static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                         (static_cast<double>(c.position.x) - a.position.x) * (b.position.y - a.position.y);
    if (!(std::abs(area2) > 0) || !std::isfinite(area2)) return;
    const RasterVertex* v[3] = {&a, &b, &c};
    if (area2 < 0) std::swap(v[1], v[2]);  // counter-clockwise from here on
    const Edge edges[3] = {edgeBetween(v[0]->position, v[1]->position), edgeBetween(v[1]->position, v[2]->position),
                           edgeBetween(v[2]->position, v[0]->position)};

    const int width = target_->getWidth(), height = target_->getHeight();
    const double low = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    const double high = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    const int firstRow = std::max({0, rowBegin_, clipBottom_, clampedInt(std::floor(low - 0.5))});
    const int lastRow = std::min({height - 1, rowEnd_ - 1, clipTop_ - 1, clampedInt(std::ceil(high - 0.5))});
    if (firstRow > lastRow) return;
    // A triangle wholly beside the target or the clip (a page scrolled
    // away) costs no span.
    const double left = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
    const double right = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x});
    if (!reachesColumns(left, right, std::max(0, clipLeft_), std::min(width, clipRight_))) return;

    Plane u, w;
    if (texture) {
        const double tw = texture->getWidth(), th = texture->getHeight();
        u = planeFor(v, v[0]->texCoords.x * tw, v[1]->texCoords.x * tw, v[2]->texCoords.x * tw);
        w = planeFor(v, v[0]->texCoords.y * th, v[1]->texCoords.y * th, v[2]->texCoords.y * th);
        if (!std::isfinite(u.at0 + u.dx + u.dy + w.at0 + w.dx + w.dy)) return;
    }
    const bool uniform = sameColor(a, b, c);
    const Color4B flat = premultipliedColor ? premultiplied(a.color) : a.color;
    Plane channel[4];
    if (!uniform) {
        for (int k = 0; k < 4; ++k) {
            auto at = [k](const RasterVertex* p) {
                const Color4B& col = p->color;
                const uint8_t values[4] = {col.r, col.g, col.b, col.a};
                return static_cast<double>(values[k]);
            };
            channel[k] = planeFor(v, at(v[0]), at(v[1]), at(v[2]));
        }
    }

    // Room for a last group of four: tints run over whole groups.
    span_.resize(static_cast<size_t>(width + 4) * 4);
    uint8_t* src = span_.data();
    const PixelBlend::SpanFunction blendSpan = PixelBlend::spanFunction(blend);
    const bool vector = VectorPaths::enabled();
    // One colour, or a plain loaded picture (every texel the same, as a shade
    // is) in one tint: every fragment is the same whatever the texel steps.
    // Pictures drawn into (render textures) change from frame to frame and
    // are not looked at.
    const bool solid = uniform && (!texture || (texture->getFileType() != Image::Format::Raw && texture->isUniform()));
    uint8_t fragment[4] = {flat.r, flat.g, flat.b, flat.a};
    if (solid && texture) modulate(flat, 1, texture->getData(), fragment, vector);
    const PixelBlend::SpanFunction blendOnePixel =
        solid && !marked_ && !allowed_ && !pendingBackground_ ? PixelBlend::onePixelSpanFunction(blend) : nullptr;
    // A picture stretched upright reads the same texels on row after row:
    // the span sampled last (and tinted) is kept in `src` while the next one
    // starts at the same column and stays on its texture row.
    const bool uprightSteps = texture && uniform && u.dy == 0 && w.dx == 0 && !straightAlongRow(u, w);
    int keptBegin = -1, keptEnd = -1, keptTexelRow = -1;
    Span span;
    for (span.row = firstRow; span.row <= lastRow; ++span.row) {
        span.y = span.row + 0.5;
        if (!clipSpan(edges, span, width)) continue;
        span.begin = std::max(span.begin, clipLeft_);
        span.end = std::min(span.end, clipRight_);
        if (span.begin >= span.end) continue;
        const int count = span.end - span.begin;
        const uint8_t* pixels = src;
        if (blendOnePixel) {
            blendOnePixel(target_->getData() + (static_cast<size_t>(height - 1 - span.row) * width + span.begin) * 4,
                          fragment, count);
            continue;
        }
        if (solid) {
            fillColor(Color4B(fragment[0], fragment[1], fragment[2], fragment[3]), count, src);
        } else if (uniform) {
            if (texture) {
                const bool plain = isWhite(flat);
                const int texelRow = uprightSteps ? texelRowOf(*texture, w, span) : -1;
                const bool kept = texelRow >= 0 && span.begin == keptBegin && span.end <= keptEnd && texelRow == keptTexelRow;
                if (!kept) {
                    // A tinted span of one texture row is tinted straight from it.
                    const uint8_t* row = plain ? nullptr : straightRun(*texture, u, w, span, wholeGroups(count));
                    if (row) {
                        modulate(flat, wholeGroups(count), row, src, vector);
                    } else {
                        pixels = sampleTexture(*texture, u, w, span, src, plain);
                        if (!plain) modulate(flat, wholeGroups(count), src, src, vector);
                    }
                    keptBegin = span.begin;
                    keptEnd = span.end;
                    keptTexelRow = texelRow;
                }
            }
        } else {
            if (texture) sampleTexture(*texture, u, w, span, src, false);
            else fillColor(Color4B::WHITE, count, src);
            for (int i = 0; i < count; ++i) {
                const double x = span.begin + i + 0.5;
                Color4B col(toByte(channel[0].at(x, span.y)), toByte(channel[1].at(x, span.y)),
                            toByte(channel[2].at(x, span.y)), toByte(channel[3].at(x, span.y)));
                if (premultipliedColor) col = premultiplied(col);
                modulate(col, 1, src + 4 * i, src + 4 * i, vector);
            }
        }
        const size_t firstPixel = static_cast<size_t>(height - 1 - span.row) * width + span.begin;
        uint8_t* dst = target_->getData() + firstPixel * 4;
        if (marked_) mark(pixels, count, firstPixel);
        else if (allowed_) blendAllowed(blendSpan, dst, pixels, count, firstPixel);
        else if (pendingBackground_) PixelBlend::backgroundSpanFunction(blend)(dst, pixels, count, *pendingBackground_);
        else blendSpan(dst, pixels, count);
    }
}

// The span's first texel when it reads one texture row straight, within the
// row, with `groupPixels` texels (whole groups of four) readable from there;
// nullptr otherwise.
const uint8_t* Rasterizer::straightRun(const Image& texture, const Plane& u, const Plane& v, const Span& span,
                                       int groupPixels) {
    if (!straightAlongRow(u, v)) return nullptr;
    const int tw = texture.getWidth(), th = texture.getHeight();
    const double x0 = span.begin + 0.5;
    const int row = std::clamp(clampedInt(std::floor(v.at(x0, span.y))), 0, th - 1);
    const int col0 = clampedInt(std::floor(u.at(x0, span.y)));
    if (col0 < 0 || col0 > tw - (span.end - span.begin)) return nullptr;
    const size_t first = static_cast<size_t>(row) * tw + static_cast<size_t>(col0);
    if (first + static_cast<size_t>(groupPixels) > static_cast<size_t>(tw) * th) return nullptr;
    return texture.getData() + first * 4;
}

// The texture row every texel of a stepped span is on when v does not change
// along it, as the steps pick it.
int Rasterizer::texelRowOf(const Image& texture, const Plane& v, const Span& span) {
    const float vStart = static_cast<float>(v.at(span.begin + 0.5, span.y));
    return static_cast<int>(std::clamp(vStart, 0.f, static_cast<float>(texture.getHeight() - 1)));
}

// Nearest texels along the span. A span that walks the texture one texel per
// pixel along a row (unscaled, unrotated pictures) is copied.
const uint8_t* Rasterizer::sampleTexture(const Image& texture, const Plane& u, const Plane& v, const Span& span,
                                         uint8_t* out, bool borrow) const {
    const int tw = texture.getWidth(), th = texture.getHeight();
    const uint8_t* texels = texture.getData();
    const double x0 = span.begin + 0.5;
    const double u0 = u.at(x0, span.y), v0 = v.at(x0, span.y);
    const int count = span.end - span.begin;
    if (straightAlongRow(u, v)) {
        const int row = std::clamp(clampedInt(std::floor(v0)), 0, th - 1);
        const uint8_t* line = texels + static_cast<size_t>(row) * tw * 4;
        const int col0 = clampedInt(std::floor(u0));
        // Pixels left of, on, and right of the texture's columns.
        const int head = std::clamp(-col0, 0, count);
        const int body = std::clamp(tw - std::max(col0, 0), 0, count - head);
        if (borrow && head == 0 && body == count) return line + static_cast<size_t>(col0) * 4;
        for (int i = 0; i < head; ++i) std::memcpy(out + 4 * i, line, 4);
        if (body > 0) std::memcpy(out + 4 * head, line + static_cast<size_t>(std::max(col0, 0)) * 4, static_cast<size_t>(body) * 4);
        for (int i = head + body; i < count; ++i) std::memcpy(out + 4 * i, line + static_cast<size_t>(tw - 1) * 4, 4);
        return out;
    }
    const float uStart = static_cast<float>(u0), vStart = static_cast<float>(v0);
    const float du = static_cast<float>(u.dx), dv = static_cast<float>(v.dx);
    const float maxU = static_cast<float>(tw - 1), maxV = static_cast<float>(th - 1);
    int i = 0;
#if TOOTH_SIMD
    if (tw <= MAX_PACKED_SIDE && th <= MAX_PACKED_SIDE && VectorPaths::enabled()) {
        i = sampleSpan(texels, tw, uStart, du, maxU, vStart, dv, maxV, count, out);
    }
#endif
    for (; i < count; ++i) {
        const float fu = std::clamp(uStart + du * static_cast<float>(i), 0.f, maxU);
        const float fv = std::clamp(vStart + dv * static_cast<float>(i), 0.f, maxV);
        const size_t texel = (static_cast<size_t>(fv) * tw + static_cast<size_t>(fu)) * 4;
        std::memcpy(out + 4 * i, texels + texel, 4);
    }
    return out;
}

void Rasterizer::mark(const uint8_t* pixels, int count, size_t firstPixel) {
    uint8_t* mask = marked_ + firstPixel;
    const bool everyPixel = markAbove_ >= 255;
    for (int i = 0; i < count; ++i) {
        if (everyPixel || pixels[4 * i + 3] > markAbove_) mask[i] = 1;
    }
}

// Blends into a copy and keeps the result only where the mask allows.
void Rasterizer::blendAllowed(PixelBlend::SpanFunction blend, uint8_t* dst, const uint8_t* src, int count, size_t firstPixel) {
    const uint8_t* mask = allowed_ + firstPixel;
    blended_.assign(dst, dst + static_cast<size_t>(count) * 4);
    blend(blended_.data(), src, count);
    for (int i = 0; i < count; ++i) {
        if (mask[i]) std::memcpy(dst + 4 * i, blended_.data() + 4 * i, 4);
    }
}

void Rasterizer::fillColor(const Color4B& color, int count, uint8_t* out) const {
    const uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < count; ++i) std::memcpy(out + 4 * i, pixel, 4);
}

void Rasterizer::modulate(const Color4B& color, int count, const uint8_t* from, uint8_t* to, bool vector) {
    const uint32_t factor[4] = {color.r, color.g, color.b, color.a};
    int i = 0;
#if TOOTH_SIMD
    // mul255 on 16-bit lanes: a * b + 128 stays below 2^16, and so does the
    // sum with its high byte.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i by = _mm_setr_epi16(color.r, color.g, color.b, color.a, color.r, color.g, color.b, color.a);
    auto times = [&](__m128i v) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, by), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const int vectorEnd = vector ? count : 0;
    for (; i + 4 <= vectorEnd; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * i),
                         _mm_packus_epi16(times(_mm_unpacklo_epi8(v, zero)), times(_mm_unpackhi_epi8(v, zero))));
    }
#else
    (void)vector;
#endif
    for (; i < count; ++i) {
        for (int c = 0; c < 4; ++c) to[4 * i + c] = mul255(from[4 * i + c], factor[c]);
    }
}

}  // namespace engine
