#include "render/CpuRenderer.h"

#include <algorithm>
#include <numeric>
#include <thread>

#include "render/CustomCommand.h"
#include "render/GroupCommand.h"
#include "base/Log.h"
#include "core/director/Director.h"

namespace engine {

namespace {

// Deeper group nesting than this is taken for a group that contains itself.
constexpr int MAX_GROUP_DEPTH = 64;
// Target rows drawn together by a run of batches.
constexpr int BAND_BYTES = 96 * 1024;
// Targets of fewer bands (render textures the size of a stamp's area) are
// drawn by the calling thread alone.
constexpr int MIN_SHARED_BANDS = 8;
constexpr int MAX_BAND_HELPERS = 3;

int bandHelpers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, MAX_BAND_HELPERS);
}

// Blend functions under which a fully transparent fragment leaves the target
// as it is, so drawing with opacity 0 can be skipped.
bool transparentIsNoOp(const BlendFunc& blend) {
    const bool src = blend.src == BlendFactor::ZERO || blend.src == BlendFactor::ONE ||
                     blend.src == BlendFactor::SRC_ALPHA;
    const bool dst = blend.dst == BlendFactor::ONE_MINUS_SRC_ALPHA || blend.dst == BlendFactor::ONE;
    return src && dst;
}

RasterVertex toWorld(const QuadVertex& v, const AffineTransform& nodeToWorld) {
    return {nodeToWorld.apply(v.position), v.texCoords, v.color};
}

}  // namespace

CpuRenderer* CpuRenderer::getInstance() {
    // Never destroyed: commands owned elsewhere may outlive static teardown.
    static CpuRenderer* instance = new CpuRenderer();
    return instance;
}

CpuRenderer::CpuRenderer() : queues_(1), groupStack_{0}, workers_(bandHelpers()) {
    setDefaultProjection();
    Renderer::setDefault(this);
    Director::getInstance()->setRenderHook([this] { render(); });
}

// --- recording ---

CpuRenderer::Batch& CpuRenderer::newBatch(Texture2D* texture, const BlendFunc& blend, float globalZ) {
    Batch batch;
    batch.texture = texture;
    batch.blend = blend;
    // Pictures drawn with a source factor of one carry their alpha in their
    // colour already; the vertex opacity has to scale their rgb as well.
    batch.premultipliedColor = blend.src == BlendFactor::ONE;
    batches_.push_back(std::move(batch));
    QueueEntry entry;
    entry.type = RenderCommand::Type::Triangles;
    entry.globalZ = globalZ;
    entry.index = static_cast<int>(batches_.size() - 1);
    queueEntry(entry);
    return batches_.back();
}

void CpuRenderer::drawQuad(Texture2D* texture, const Quad& quad, const AffineTransform& nodeToWorld,
                           const BlendFunc& blend, float globalZ) {
    const QuadVertex corners[6] = {quad.bl, quad.br, quad.tl, quad.br, quad.tr, quad.tl};
    drawTriangles(texture, corners, 6, nodeToWorld, blend, globalZ);
}

void CpuRenderer::drawTriangles(Texture2D* texture, const QuadVertex* vertices, size_t count,
                                const AffineTransform& nodeToWorld, const BlendFunc& blend, float globalZ) {
    count -= count % 3;
    if (count == 0 || (texture && texture->isEmpty())) return;
    if (transparentIsNoOp(blend) &&
        std::all_of(vertices, vertices + count, [](const QuadVertex& v) { return v.color.a == 0; })) {
        return;
    }
    Batch& batch = newBatch(texture, blend, globalZ);
    batch.vertices.reserve(count);
    for (size_t i = 0; i < count; ++i) batch.vertices.push_back(toWorld(vertices[i], nodeToWorld));
}

void CpuRenderer::drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& nodeToWorld,
                                const BlendFunc& blend, float globalZ) {
    Quad quad;
    quad.bl.position = rect.origin;
    quad.br.position = Vec2(rect.origin.x + rect.size.width, rect.origin.y);
    quad.tl.position = Vec2(rect.origin.x, rect.origin.y + rect.size.height);
    quad.tr.position = Vec2(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height);
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    drawQuad(nullptr, quad, nodeToWorld, blend, globalZ);
}

// --- clipping ---

void CpuRenderer::beginClipStencil(float alphaThreshold, bool inverted, float globalZ) {
    addCustom(globalZ, [this, alphaThreshold, inverted] { startClip(alphaThreshold, inverted); });
}

void CpuRenderer::beginClipContent(float globalZ) {
    addCustom(globalZ, [this] { startClipContent(); });
}

void CpuRenderer::endClip(float globalZ) {
    addCustom(globalZ, [this] { finishClip(); });
}

void CpuRenderer::startClip(float threshold, bool inverted) {
    if (observer_) observer_->onClipStencil(pass_->targets.back().image, threshold, inverted);
    Clip clip;
    clip.target = pass_->targets.back().image;
    clip.threshold = threshold;
    clip.inverted = inverted;
    if (clip.target) clip.marked.assign(static_cast<size_t>(clip.target->getWidth()) * clip.target->getHeight(), 0);
    pass_->clips.push_back(std::move(clip));
}

void CpuRenderer::startClipContent() {
    if (pass_->clips.empty() || pass_->clips.back().content) {
        log("CpuRenderer: clip content without a clip stencil");
        return;
    }
    std::vector<Clip>& clips = pass_->clips;
    Clip& clip = clips.back();
    clip.content = true;
    if (observer_) observer_->onClipContent();
    // An inner clip cuts within the outer one on the same target.
    const Clip* outer = nullptr;
    for (size_t i = clips.size() - 1; i-- > 0;) {
        if (clips[i].target == clip.target && clips[i].content) {
            outer = &clips[i];
            break;
        }
    }
    clip.allowed.resize(clip.marked.size());
    for (size_t i = 0; i < clip.marked.size(); ++i) {
        const bool inside = (clip.marked[i] != 0) != clip.inverted;
        clip.allowed[i] = inside && (!outer || outer->allowed[i]) ? 1 : 0;
    }
    std::vector<uint8_t>().swap(clip.marked);
}

void CpuRenderer::finishClip() {
    if (pass_->clips.empty()) {
        log("CpuRenderer: end of a clip that was not begun");
        return;
    }
    if (observer_) observer_->onClipEnd();
    pass_->clips.pop_back();
}

// The innermost clip of the target decides: its stencil marks, or its
// content lands where allowed.
void CpuRenderer::applyClip(const Target& target, Rasterizer& rasterizer) {
    rasterizer.setMarkedMask(nullptr, 1);
    rasterizer.setAllowedMask(nullptr);
    for (auto clip = pass_->clips.rbegin(); clip != pass_->clips.rend(); ++clip) {
        if (clip->target != target.image) continue;
        if (clip->content) rasterizer.setAllowedMask(clip->allowed.data());
        else rasterizer.setMarkedMask(clip->marked.data(), clip->threshold);
        return;
    }
}

// --- queues ---

void CpuRenderer::queueEntry(const QueueEntry& entry) {
    queues_[static_cast<size_t>(groupStack_.back())].push_back(entry);
    if (entry.command) ++entry.command->queuedCount_;
}

void CpuRenderer::addCommand(RenderCommand* command) {
    if (!command) return;
    QueueEntry entry;
    entry.type = command->getType();
    entry.globalZ = command->getGlobalZ();
    entry.command = command;
    if (entry.type == RenderCommand::Type::Group) entry.index = static_cast<GroupCommand*>(command)->getRenderQueueId();
    queueEntry(entry);
}

void CpuRenderer::addCustom(float globalZ, std::function<void()> step) {
    steps_.push_back(std::move(step));
    QueueEntry entry;
    entry.type = RenderCommand::Type::Custom;
    entry.globalZ = globalZ;
    entry.index = static_cast<int>(steps_.size() - 1);
    queueEntry(entry);
}

int CpuRenderer::createRenderQueue() {
    queues_.emplace_back();
    return static_cast<int>(queues_.size() - 1);
}

void CpuRenderer::pushGroup(int renderQueueId) {
    if (renderQueueId < 0 || static_cast<size_t>(renderQueueId) >= queues_.size()) {
        log("CpuRenderer::pushGroup: no render queue %d; drawing stays in queue %d", renderQueueId,
            groupStack_.back());
        renderQueueId = groupStack_.back();
    }
    groupStack_.push_back(renderQueueId);
}

void CpuRenderer::popGroup() {
    if (groupStack_.size() <= 1) {
        log("CpuRenderer::popGroup: no group pushed");
        return;
    }
    groupStack_.pop_back();
}

const std::vector<CpuRenderer::QueueEntry>& CpuRenderer::getRenderQueue(int renderQueueId) const {
    static const std::vector<QueueEntry> none;
    if (renderQueueId < 0 || static_cast<size_t>(renderQueueId) >= queues_.size()) return none;
    return queues_[static_cast<size_t>(renderQueueId)];
}

size_t CpuRenderer::getQueuedCount() const {
    return std::accumulate(queues_.begin(), queues_.end(), size_t{0},
                           [](size_t n, const std::vector<QueueEntry>& q) { return n + q.size(); });
}

void CpuRenderer::forget(RenderCommand* command) {
    auto drop = [command](std::vector<std::vector<QueueEntry>>& queues) {
        for (auto& queue : queues) {
            for (QueueEntry& entry : queue) {
                if (entry.command == command) {
                    entry.command = nullptr;
                    entry.index = -1;  // dead entry: skipped
                }
            }
        }
    };
    drop(queues_);
    for (Pass* pass = pass_; pass; pass = pass->outer) drop(pass->queues);
    command->queuedCount_ = 0;
}

void CpuRenderer::release(std::vector<std::vector<QueueEntry>>& queues) {
    for (auto& queue : queues) {
        for (QueueEntry& entry : queue) {
            if (entry.command && entry.command->queuedCount_ > 0) --entry.command->queuedCount_;
        }
    }
    queues.clear();
}

// --- matrix stacks ---

AffineTransform CpuRenderer::windowProjection(const Size& window) {
    return MatrixStack::orthographic(0, window.width, 0, window.height);
}

void CpuRenderer::setDefaultProjection() { projection_.load(windowProjection(Director::getInstance()->getWinSize())); }

// --- render pass ---

void CpuRenderer::render() { renderWith(Target{}); }

void CpuRenderer::render(Image& screen) {
    renderWith(Target{&screen, windowProjection(Director::getInstance()->getWinSize())});
}

void CpuRenderer::renderWith(const Target& base) {
    if (queues_[0].empty()) return;
    if (groupStack_.size() > 1) log("CpuRenderer::render: a group is still open; its drawing runs now");
    Pass pass;
    pass.queues = std::move(queues_);
    pass.batches = std::move(batches_);
    pass.steps = std::move(steps_);
    pass.targets.push_back(base);
    queues_.assign(1, {});
    batches_.clear();
    steps_.clear();
    groupStack_.assign(1, 0);

    // A step may start a pass of its own (an immediate capture): it sees
    // only what was queued after this one started.
    pass.outer = pass_;
    pass_ = &pass;
    runQueue(pass, 0, 0);
    pass_ = pass.outer;
    release(pass.queues);
}

void CpuRenderer::runQueue(Pass& pass, int queueId, int depth) {
    if (depth > MAX_GROUP_DEPTH || queueId < 0 || static_cast<size_t>(queueId) >= pass.queues.size()) return;
    const size_t id = static_cast<size_t>(queueId);
    std::vector<size_t> order(pass.queues[id].size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pass.queues[id][a].globalZ < pass.queues[id][b].globalZ;
    });
    // Consecutive drawing runs band by band; anything else ends the run.
    std::vector<const Batch*> run;
    for (size_t index : order) {
        const QueueEntry& entry = pass.queues[id][index];
        if (entry.type == RenderCommand::Type::Triangles) {
            if (entry.index >= 0) run.push_back(&pass.batches[static_cast<size_t>(entry.index)]);
            continue;
        }
        drawRun(run);
        run.clear();
        runEntry(pass, id, index, depth);
    }
    drawRun(run);
}

// Each band of rows is small enough to stay in cache while every batch of
// the run draws into it; per pixel the order of the batches is kept. Large
// targets share their bands among the band workers.
void CpuRenderer::drawRun(const std::vector<const Batch*>& run) {
    const Target& target = pass_->targets.back();
    if (run.empty() || !target.image || target.image->isEmpty()) return;
    if (observer_) observe(run, target);
    const int height = target.image->getHeight();
    const int bandRows = std::max(16, BAND_BYTES / (target.image->getWidth() * 4));
    const int bands = (height + bandRows - 1) / bandRows;
    auto drawBand = [&](int band, Rasterizer& rasterizer) {
        rasterizer.setTarget(target.image);
        rasterizer.setRowRange(band * bandRows, (band + 1) * bandRows);
        applyClip(target, rasterizer);
        for (const Batch* batch : run) drawBatch(*batch, target, rasterizer);
    };
    if (bands < MIN_SHARED_BANDS) {
        for (int band = 0; band < bands; ++band) drawBand(band, rasterizer_);
    } else {
        workers_.run(bands, drawBand);
    }
}

void CpuRenderer::runEntry(Pass& pass, size_t queueId, size_t index, int depth) {
    // Copied: a step may queue more and so move the vectors.
    const QueueEntry entry = pass.queues[queueId][index];
    switch (entry.type) {
        case RenderCommand::Type::Triangles:
            if (entry.index >= 0) drawRun({&pass.batches[static_cast<size_t>(entry.index)]});
            break;
        case RenderCommand::Type::Custom:
            if (entry.command) {
                auto* custom = static_cast<CustomCommand*>(entry.command);
                if (custom->func) custom->func();
            } else if (entry.index >= 0) {
                std::function<void()> step = std::move(pass.steps[static_cast<size_t>(entry.index)]);
                if (step) step();
            }
            break;
        case RenderCommand::Type::Group:
            if (entry.command) runQueue(pass, entry.index, depth + 1);
            break;
    }
}

void CpuRenderer::pushTarget(Image* target, const AffineTransform& projection) {
    if (!pass_) {
        log("CpuRenderer::pushTarget: only a render pass switches targets");
        return;
    }
    pass_->targets.push_back(Target{target, projection});
}

void CpuRenderer::popTarget() {
    if (!pass_ || pass_->targets.size() <= 1) {
        log("CpuRenderer::popTarget: no target pushed");
        return;
    }
    pass_->targets.pop_back();
}

Image* CpuRenderer::getCurrentTarget() const { return pass_ ? pass_->targets.back().image : nullptr; }

AffineTransform CpuRenderer::toPixels(const Target& target) {
    const float w = static_cast<float>(target.image->getWidth());
    const float h = static_cast<float>(target.image->getHeight());
    const AffineTransform viewport{w / 2, 0, 0, h / 2, w / 2, h / 2};
    return target.projection.then(viewport);
}

void CpuRenderer::observe(const std::vector<const Batch*>& run, const Target& target) {
    const AffineTransform pixels = toPixels(target);
    std::vector<RasterVertex> vertices;
    for (const Batch* batch : run) {
        const Image* texels = batch->texture ? batch->texture->getImage() : nullptr;
        if (batch->texture && !texels) continue;
        vertices = batch->vertices;
        for (RasterVertex& vertex : vertices) vertex.position = pixels.apply(vertex.position);
        observer_->onTriangles(*target.image, texels, batch->blend, batch->premultipliedColor, vertices);
    }
}

void CpuRenderer::drawBatch(const Batch& batch, const Target& target, Rasterizer& rasterizer) {
    const AffineTransform toPixels = CpuRenderer::toPixels(target);
    const Image* texels = batch.texture ? batch.texture->getImage() : nullptr;
    if (batch.texture && !texels) return;
    for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
        RasterVertex v[3] = {batch.vertices[i], batch.vertices[i + 1], batch.vertices[i + 2]};
        for (RasterVertex& vertex : v) vertex.position = toPixels.apply(vertex.position);
        rasterizer.drawTriangle(v[0], v[1], v[2], texels, batch.blend, batch.premultipliedColor);
    }
}

void CpuRenderer::reset() {
    for (auto& queue : queues_) {
        for (QueueEntry& entry : queue) {
            if (entry.command) entry.command->queuedCount_ = 0;
        }
    }
    queues_.assign(1, {});
    batches_.clear();
    steps_.clear();
    groupStack_.assign(1, 0);
    projection_.reset();
    modelView_.reset();
    setDefaultProjection();
}

}  // namespace engine
