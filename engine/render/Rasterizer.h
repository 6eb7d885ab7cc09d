#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "render/PixelBlend.h"
#include "render/RasterVertex.h"
#include "base/Color4B.h"
#include "image/Image.h"
#include "core/scene/BlendFunc.h"

namespace engine {

// Draws triangles into an RGBA8 image (rows top first, as Image keeps them)
// the way a GPU's fixed pipeline does:
// - a pixel is covered when its centre lies inside the triangle; a centre on
//   an edge shared by two triangles belongs to exactly one of them, so a quad
//   made of two triangles covers each pixel once;
// - texture coordinates (and vertex colours, when they differ) are
//   interpolated linearly; the texel is the nearest one (clamped to the edge);
// - fragment = texel * vertex colour per channel; with premultipliedColor the
//   vertex opacity also scales its rgb (pictures whose colour already carries
//   their alpha);
// - the fragment is combined with the target by PixelBlend.
class Rasterizer {
public:
    void setTarget(Image* target) { target_ = target; }
    Image* getTarget() const { return target_; }
    // Only target rows [first, end) (counted from the bottom) are drawn;
    // drawing a run of triangles band by band keeps the band in cache.
    void setRowRange(int first, int end) {
        rowBegin_ = first;
        rowEnd_ = end;
    }
    void clearRowRange() { setRowRange(0, 1 << 30); }
    // A rectangular clip: only columns [left, right) of rows [bottom, top)
    // (counted from the bottom) are drawn.
    void setClipRect(int left, int right, int bottom, int top) {
        clipLeft_ = left;
        clipRight_ = right;
        clipBottom_ = bottom;
        clipTop_ = top;
    }
    void clearClipRect() { setClipRect(0, 1 << 30, 0, 1 << 30); }

    // Clipping masks: one byte per target pixel, laid out as the image's
    // pixels. With a marked mask set, drawing writes no colour and sets the
    // mask's byte where a covered fragment's alpha is above `threshold`
    // (0..1; every covered pixel from 1 on). With an allowed mask set,
    // drawing lands only where its byte is not 0. nullptr turns either off.
    void setMarkedMask(uint8_t* mask, float threshold) {
        marked_ = mask;
        markAbove_ = threshold * 255;
    }
    void setAllowedMask(const uint8_t* mask) { allowed_ = mask; }
    // Drawing blends onto `background` in place of the target's pixels
    // (which are not filled in yet): for a picture that covers every pixel
    // it draws on. nullptr: onto the target's pixels again.
    void setPendingBackground(const uint32_t* background) { pendingBackground_ = background; }

    // texture nullptr: the vertex colours alone.
    void drawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const Image* texture,
                      const BlendFunc& blend, bool premultipliedColor);

    static void clear(Image& target, const Color4B& color);

    // False when no pixel centre of a triangle whose corners lie within
    // columns [left, right] (target pixels) can be drawn in columns
    // [first, end); true when it may be.
    static bool reachesColumns(double left, double right, int first, int end);

private:
    struct Plane {
        double dx = 0, dy = 0, at0 = 0;  // value = at0 + dx * x + dy * y
        double at(double x, double y) const { return at0 + dx * x + dy * y; }
    };
    struct Edge {
        double a = 0, b = 0, c = 0;  // inside: a * x + b * y + c >= 0
        int uprightBound = 0;        // an upright edge (b == 0) bounds every row at the same column
        double inverseA = 0;         // 1 / a: the bound without a division where that is safe
    };
    struct Span {
        int row = 0, begin = 0, end = 0;  // pixels [begin, end) of target row `row` (counted from the bottom)
        double y = 0;                     // pixel centre
    };

    static Edge edgeBetween(const Vec2& p, const Vec2& q);
    // One texel per pixel along one texture row (an unscaled upright picture).
    static bool straightAlongRow(const Plane& u, const Plane& v) {
        return std::abs(u.dx - 1) < 1e-7 && std::abs(v.dx) < 1e-7;
    }
    static bool clipSpan(const Edge (&edges)[3], Span& span, int width);
    static int boundOf(const Edge& e, double k);
    static Plane planeFor(const RasterVertex* const (&v)[3], double f0, double f1, double f2);

    // The span's texels: in `out`, or, when `borrow` allows and the span reads
    // one texture row straight, in the texture itself.
    const uint8_t* sampleTexture(const Image& texture, const Plane& u, const Plane& v, const Span& span,
                                 uint8_t* out, bool borrow) const;
    static int texelRowOf(const Image& texture, const Plane& v, const Span& span);
    void fillColor(const Color4B& color, int count, uint8_t* out) const;
    // Texels times the colour per channel, from `from` into `to` (the same
    // pixels or others); `vector`: VectorPaths::enabled(), asked once per draw.
    static void modulate(const Color4B& color, int count, const uint8_t* from, uint8_t* to, bool vector);
    static const uint8_t* straightRun(const Image& texture, const Plane& u, const Plane& v, const Span& span,
                                      int groupPixels);
    void mark(const uint8_t* pixels, int count, size_t firstPixel);
    void blendAllowed(PixelBlend::SpanFunction blend, uint8_t* dst, const uint8_t* src, int count, size_t firstPixel);

    Image* target_ = nullptr;
    int rowBegin_ = 0, rowEnd_ = 1 << 30;
    int clipLeft_ = 0, clipRight_ = 1 << 30, clipBottom_ = 0, clipTop_ = 1 << 30;
    uint8_t* marked_ = nullptr;
    float markAbove_ = 255;
    const uint8_t* allowed_ = nullptr;
    const uint32_t* pendingBackground_ = nullptr;
    std::vector<uint8_t> span_;
    std::vector<uint8_t> blended_;
};

}  // namespace engine
