#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <pixman.h>

#include "render/CpuRenderer.h"

// Records what one render pass draws into a screen image and composites the
// same work into the same buffer with pixman, the way a pixman user would:
// the reference a frame of the CPU renderer is measured against.
// - Each picture is sampled from a premultiplied copy of the texels its quad
//   reads, its tint and opacity applied (made while recording, outside the
//   timing), with a transform for scaled and turned quads and no repeat, so
//   nothing beyond the quad is drawn; untinted unscaled quads are copies.
// - A clip whose stencil is one upright rectangle is a clip region of the
//   screen; any other stencil becomes a mask (kept from clip to clip).
// - Anything but a quad goes through pixman's triangles, sampled at pixel
//   centres (a 1-bit mask).
class PixmanReplay : public engine::CpuRenderer::PassObserver {
public:
    explicit PixmanReplay(engine::Image& screen);
    ~PixmanReplay() override;
    PixmanReplay(const PixmanReplay&) = delete;
    PixmanReplay& operator=(const PixmanReplay&) = delete;

    void onTriangles(const engine::Image& target, const engine::Image* texture, const engine::BlendFunc& blend,
                     bool premultipliedColor, const std::vector<engine::RasterVertex>& pixels) override;
    void onClipStencil(const engine::Image* target, float threshold, bool inverted) override;
    void onClipContent() override;
    void onClipEnd() override;

    // Clears the screen to opaque black and composites what was recorded.
    void replay();
    size_t drawCount() const { return steps_.size(); }

private:
    enum class Shape { Rect, Quad, Triangles };
    struct Draw {
        Shape shape = Shape::Rect;
        pixman_op_t op = PIXMAN_OP_OVER;
        pixman_image_t* source = nullptr;  // owned by sources_
        bool transformed = false;          // else: source at (sourceX, sourceY)
        pixman_transform_t transform;
        int sourceX = 0, sourceY = 0;
        int x = 0, y = 0, width = 0, height = 0;  // screen pixels, rows top first
        std::vector<pixman_triangle_t> triangles;
    };
    enum class Kind { Draw, ClipRect, ClipMask, ClipEnd };
    struct Step {
        Kind kind = Kind::Draw;
        Draw draw;
        pixman_box32_t rect{};      // ClipRect
        std::vector<Draw> stencil;  // ClipMask
        uint8_t threshold = 0;      // ClipMask: marked where alpha is above
        bool inverted = false;
    };
    struct Clip {  // while recording
        float threshold = 1;
        bool inverted = false;
        bool content = false;
        int stencilBatches = 0;
        std::vector<Draw> stencil;
        bool marksAll = false;  // the one stencil batch marks every pixel it covers
    };
    using SourceKey = std::tuple<const engine::Image*, int, int, int, int, uint32_t, bool>;

    void record(Draw draw);
    bool quadDraw(const engine::RasterVertex* v, const engine::Image* texture, bool premultipliedColor,
                  bool coverage, Draw& draw);
    void triangleDraws(const engine::RasterVertex* v, size_t count, const engine::Image* texture,
                       bool premultipliedColor, bool coverage, Draw& draw);
    pixman_image_t* sourceFor(const engine::Image* texture, int x0, int y0, int x1, int y1,
                              const engine::Color4B& color, bool premultipliedColor, bool coverage);
    void composite(const Draw& draw, pixman_image_t* target, pixman_image_t* mask);
    pixman_image_t* takeMask();

    engine::Image& screen_;
    pixman_image_t* screenImage_ = nullptr;
    std::vector<Step> steps_;
    std::vector<Clip> recording_;
    std::map<SourceKey, pixman_image_t*> sources_;
    std::vector<std::unique_ptr<uint32_t[]>> sourceBytes_;
    std::vector<pixman_image_t*> masks_;  // screen-sized a8, one per nesting depth
    size_t masksInUse_ = 0;
    int depthOffScreen_ = 0;  // clips begun on other targets
};
