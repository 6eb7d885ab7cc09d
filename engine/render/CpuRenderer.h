#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "render/BandWorkers.h"
#include "render/MatrixStack.h"
#include "render/RasterVertex.h"
#include "render/Rasterizer.h"
#include "render/RenderCommand.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "core/scene/Renderer.h"

namespace engine {

// The renderer: nodes' drawing is recorded, with world-space vertices, into
// the current render queue; a render pass then carries it out.
//
// Queues: queue 0 is the main one. A GroupCommand queued in a queue and made
// current with pushGroup collects what is queued until popGroup and runs at
// its own place. Within a queue, commands run in order of global z, those of
// equal z in the order they were queued.
//
// Render pass (render()): runs queue 0. Drawing goes to the current target:
// the screen image given to render(screen), or, between a render texture's
// begin and end steps, its pixels; drawing with no target is dropped. The
// director calls render() once a frame (before the pool is drained), so what
// was queued during a frame - drawing into render textures, queued saves -
// is carried out at the end of that frame; render() may also be called at
// once (an immediate pass). Vertex positions go through the current target's
// projection (world points to -1..1) and then its viewport (the target's
// pixels).
//
// The projection and model-view stacks are what render textures push, save
// and change when drawing into them starts; a visit without a parent
// transform starts from the model-view top.
class CpuRenderer : public Renderer {
public:
    // Sees what a pass draws, as it draws it (benchmarks replay a frame with
    // another compositor). Vertices are in the target's pixels, y up.
    class PassObserver {
    public:
        virtual ~PassObserver() = default;
        virtual void onTriangles(const Image& target, const Image* texture, const BlendFunc& blend,
                                 bool premultipliedColor, const std::vector<RasterVertex>& pixels) = 0;
        virtual void onClipStencil(const Image* target, float threshold, bool inverted) = 0;
        virtual void onClipContent() = 0;
        virtual void onClipEnd() = 0;
    };

    static CpuRenderer* getInstance();

    // --- Renderer ---
    void drawQuad(Texture2D* texture, const Quad& quad, const AffineTransform& nodeToWorld, const BlendFunc& blend,
                  float globalZ) override;
    void drawTriangles(Texture2D* texture, const QuadVertex* vertices, size_t count,
                       const AffineTransform& nodeToWorld, const BlendFunc& blend, float globalZ) override;
    void drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& nodeToWorld,
                       const BlendFunc& blend, float globalZ) override;
    // Clips are carried out per target: the mask of a clip belongs to the
    // target current when its stencil began.
    void beginClipStencil(float alphaThreshold, bool inverted, float globalZ) override;
    void beginClipContent(float globalZ) override;
    void endClip(float globalZ) override;
    AffineTransform getModelView() const override { return modelView_.top(); }

    // --- queues ---
    struct QueueEntry {
        RenderCommand::Type type = RenderCommand::Type::Custom;
        float globalZ = 0;
        RenderCommand* command = nullptr;  // a queued RenderCommand; nullptr for the renderer's own entries
        int index = -1;                    // triangles: batch; own custom: function; group: its queue
    };
    // Into the current queue, by pointer: the command must live until the
    // pass has run it (or is dropped from the queues when destroyed).
    void addCommand(RenderCommand* command);
    // A step of the renderer's own, kept until it has run.
    void addCustom(float globalZ, std::function<void()> step);
    int createRenderQueue();
    void pushGroup(int renderQueueId);
    void popGroup();
    int getCurrentRenderQueueId() const { return groupStack_.back(); }
    size_t getGroupDepth() const { return groupStack_.size(); }
    // What waits in a queue (empty for an unknown id).
    const std::vector<QueueEntry>& getRenderQueue(int renderQueueId) const;
    size_t getQueuedCount() const;

    // --- matrix stacks ---
    MatrixStack& getProjectionStack() { return projection_; }
    MatrixStack& getModelViewStack() { return modelView_; }
    // Loads the window's projection (window points to -1..1) into the top of
    // the projection stack.
    void setDefaultProjection();
    static AffineTransform windowProjection(const Size& window);

    // --- render pass ---
    void render();
    // The same with `screen` as the target, under the window projection
    // (the window is fitted to the image's size).
    void render(Image& screen);
    // The same on `screen` filled with `background` first (the fill is done
    // band by band with the first drawing, while the rows are in cache).
    void render(Image& screen, const Color4B& background);
    bool isRendering() const { return pass_ != nullptr; }

    // Inside a pass (render-texture steps): redirect drawing and restore it.
    void pushTarget(Image* target, const AffineTransform& projection);
    void popTarget();
    Image* getCurrentTarget() const;

    // nullptr: none (the default).
    void setPassObserver(PassObserver* observer) { observer_ = observer; }

    // Drops everything queued and resets the stacks (tests, host restarts).
    void reset();

    // Called by a queued RenderCommand's destructor.
    void forget(RenderCommand* command);

private:
    struct Batch {
        RefPtr<Texture2D> texture;  // nullptr: vertex colours only
        BlendFunc blend;
        bool premultipliedColor = false;
        std::vector<RasterVertex> vertices;  // world positions; three per triangle
    };
    struct Target {
        Image* image = nullptr;
        AffineTransform projection;
        bool fillPending = false;  // `background` still to be filled in
        uint32_t background = 0;   // RGBA bytes as one word
    };
    // Columns [left, right) of rows [bottom, top), counted from the bottom.
    struct PixelRect {
        int left = 0, right = 0, bottom = 0, top = 0;
        bool isEmpty() const { return left >= right || bottom >= top; }
    };
    // A stencil made of one upright rectangle that marks every pixel it
    // covers stays a rectangle, and so does the region its content may land
    // in; any other stencil keeps a mask of what it marked.
    struct Clip {
        Image* target = nullptr;
        float threshold = 1;
        bool inverted = false;
        bool content = false;          // past beginClipContent
        int stencilRuns = 0;           // runs of drawing into the stencil so far
        bool isRect = true;            // marked / allowed is exactly `rect`
        PixelRect rect;                // empty: nothing marked yet
        std::vector<uint8_t> marked;   // what the stencil covered (when not a rectangle)
        std::vector<uint8_t> allowed;  // where content may land, outer clips included (when not a rectangle)
    };
    struct Pass {
        std::vector<std::vector<QueueEntry>> queues;
        std::vector<Batch> batches;
        std::vector<std::function<void()>> steps;
        std::vector<Target> targets;
        std::vector<Clip> clips;
        Pass* outer = nullptr;  // the pass this one runs inside
    };

    CpuRenderer();
    Batch& newBatch(Texture2D* texture, const BlendFunc& blend, float globalZ);
    void queueEntry(const QueueEntry& entry);
    void renderWith(const Target& base);
    void runQueue(Pass& pass, int queueId, int depth);
    void runEntry(Pass& pass, size_t queueId, size_t index, int depth);
    void drawRun(const std::vector<const Batch*>& run);
    void fillPendingBackground();
    static bool coversTarget(const Batch& batch, const Target& target);
    static void fillRows(Image& image, uint32_t background, int first, int end);
    void drawBatch(const Batch& batch, const std::vector<RasterVertex>& pixels, Rasterizer& rasterizer) const;
    static AffineTransform toPixels(const Target& target);
    void observe(const std::vector<const Batch*>& run, const Target& target);
    Clip* innermostClip(const Image* target);
    bool takeRectStencil(Clip& clip, const std::vector<const Batch*>& run, const Target& target);
    void fillMarked(Clip& clip);
    std::vector<uint8_t> takeMask();
    void giveBack(std::vector<uint8_t>& mask);
    void applyClip(const Clip* clip, Rasterizer& rasterizer) const;
    void startClip(float threshold, bool inverted);
    void startClipContent();
    void finishClip();
    static void release(std::vector<std::vector<QueueEntry>>& queues);

    std::vector<std::vector<QueueEntry>> queues_;
    std::vector<Batch> batches_;
    std::vector<std::function<void()>> steps_;
    std::vector<int> groupStack_;
    MatrixStack projection_;
    MatrixStack modelView_;
    Pass* pass_ = nullptr;
    Rasterizer rasterizer_;
    BandWorkers workers_;
    PassObserver* observer_ = nullptr;
    std::vector<std::vector<RasterVertex>> runPixels_;  // the run's vertices in target pixels
    std::vector<std::pair<float, float>> runRows_;       // each batch's lowest and highest vertex row
    std::vector<std::vector<uint8_t>> spareMasks_;       // clip masks kept for the next clips
};

}  // namespace engine
