#pragma once

#include <map>
#include <vector>

#include <pixman.h>

#include "render/CpuRenderer.h"

// Records what one render pass draws into a screen image and composites the
// same quads, clips and blends into the same buffer with pixman: the
// reference a frame of the CPU renderer is measured against.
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
    enum class Kind { Triangles, ClipStencil, ClipContent, ClipEnd };
    struct Step {
        Kind kind = Kind::Triangles;
        const engine::Image* texture = nullptr;
        engine::BlendFunc blend;
        std::vector<engine::RasterVertex> pixels;
    };
    pixman_image_t* imageOf(const engine::Image* texture);
    void composite(const Step& step, pixman_image_t* target, pixman_image_t* mask);

    engine::Image& screen_;
    pixman_image_t* screenImage_ = nullptr;
    std::vector<Step> steps_;
    std::map<const engine::Image*, pixman_image_t*> textures_;
    int depthOffScreen_ = 0;  // clips begun on other targets
};
