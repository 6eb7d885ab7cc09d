#include "render/CpuRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#include "render/CustomCommand.h"
#include "render/GroupCommand.h"
#include "base/Log.h"
#include "base/ThreadCount.h"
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
// Waking a helper costs about as much as drawing this many pixels: a run
// gets one helper per this much of its drawing at most.
constexpr double PIXELS_PER_HELPER = 64 * 1024;

// Helpers worth waking for a run of `bands` bands drawing about `pixels`
// pixels (the area its pictures cover, layers counted one by one).
int helpersFor(int bands, double pixels) {
    if (bands < MIN_SHARED_BANDS) return 0;
    const int byWork = static_cast<int>(std::min(pixels / PIXELS_PER_HELPER, 1e6));
    return std::min({ThreadCount::threads() - 1, bands - 1, byWork});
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

CpuRenderer::CpuRenderer() : queues_(1), groupStack_{0} {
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
    if (!clip.target) return;
    // An inner clip cuts within the outer one on the same target.
    const Clip* outer = nullptr;
    for (size_t i = clips.size() - 1; i-- > 0;) {
        if (clips[i].target == clip.target && clips[i].content) {
            outer = &clips[i];
            break;
        }
    }
    if (clip.isRect && !clip.inverted && (!outer || outer->isRect)) {
        if (outer) {
            clip.rect.left = std::max(clip.rect.left, outer->rect.left);
            clip.rect.right = std::min(clip.rect.right, outer->rect.right);
            clip.rect.bottom = std::max(clip.rect.bottom, outer->rect.bottom);
            clip.rect.top = std::min(clip.rect.top, outer->rect.top);
        }
        return;
    }
    fillMarked(clip);
    // Marks are 0 or 1, so these loops are plain byte arithmetic.
    const uint8_t flip = clip.inverted ? 1 : 0;
    const uint8_t* marked = clip.marked.data();
    const size_t count = clip.marked.size();
    clip.allowed = takeMask();
    clip.allowed.resize(count);
    uint8_t* allowed = clip.allowed.data();
    if (!outer) {
        for (size_t i = 0; i < count; ++i) allowed[i] = marked[i] ^ flip;
    } else if (!outer->isRect) {
        const uint8_t* outerAllowed = outer->allowed.data();
        for (size_t i = 0; i < count; ++i) allowed[i] = (marked[i] ^ flip) & outerAllowed[i];
    } else {
        std::fill(clip.allowed.begin(), clip.allowed.end(), uint8_t{0});
        const int width = clip.target->getWidth(), height = clip.target->getHeight();
        const PixelRect& r = outer->rect;
        for (int row = r.bottom; row < r.top; ++row) {
            const size_t start = static_cast<size_t>(height - 1 - row) * width;
            for (int x = r.left; x < r.right; ++x) allowed[start + x] = marked[start + x] ^ flip;
        }
    }
    clip.isRect = false;
    giveBack(clip.marked);
}

void CpuRenderer::finishClip() {
    if (pass_->clips.empty()) {
        log("CpuRenderer: end of a clip that was not begun");
        return;
    }
    if (observer_) observer_->onClipEnd();
    giveBack(pass_->clips.back().marked);
    giveBack(pass_->clips.back().allowed);
    pass_->clips.pop_back();
}

// Masks are reused from clip to clip: a fresh screen-sized buffer per clip
// costs its page faults every frame.
std::vector<uint8_t> CpuRenderer::takeMask() {
    if (spareMasks_.empty()) return {};
    std::vector<uint8_t> mask = std::move(spareMasks_.back());
    spareMasks_.pop_back();
    return mask;
}

void CpuRenderer::giveBack(std::vector<uint8_t>& mask) {
    constexpr size_t MAX_SPARE_MASKS = 8;
    if (mask.capacity() > 0 && spareMasks_.size() < MAX_SPARE_MASKS) spareMasks_.push_back(std::move(mask));
    mask = {};
}

CpuRenderer::Clip* CpuRenderer::innermostClip(const Image* target) {
    for (auto clip = pass_->clips.rbegin(); clip != pass_->clips.rend(); ++clip) {
        if (clip->target == target) return &*clip;
    }
    return nullptr;
}

// Turns a rectangle stencil into a mask, for a stencil that turns out to be
// more than one rectangle (or an inverted or nested one).
void CpuRenderer::fillMarked(Clip& clip) {
    if (!clip.isRect || !clip.target) return;
    const int width = clip.target->getWidth(), height = clip.target->getHeight();
    clip.marked = takeMask();
    clip.marked.assign(static_cast<size_t>(width) * height, 0);
    const PixelRect& r = clip.rect;
    for (int row = r.bottom; row < r.top; ++row) {
        uint8_t* line = clip.marked.data() + static_cast<size_t>(height - 1 - row) * width;
        std::fill(line + r.left, line + r.right, uint8_t{1});
    }
    clip.isRect = false;
}

namespace {

// The pixels an upright quad (two triangles) covers, when it marks every one
// of them: a pixel is covered when its centre lies in [x0, x1) x [y0, y1),
// which is what the rasteriser's edge rule gives for the two triangles.
bool uprightQuad(const RasterVertex* v, size_t count, const AffineTransform& toPixels, float& x0, float& x1,
                 float& y0, float& y1) {
    if (count != 6) return false;
    Vec2 p[6];
    for (size_t i = 0; i < 6; ++i) {
        p[i] = toPixels.apply(v[i].position);
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    }
    x0 = x1 = p[0].x;
    y0 = y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    if (!(x0 < x1) || !(y0 < y1)) return false;
    // Each triangle: three different corners; the corners they leave out are
    // opposite, so together they tile the rectangle.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const Vec2& q = p[3 * t + k];
            if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
            seen |= 1 << ((q.x == x1 ? 1 : 0) + (q.y == y1 ? 2 : 0));
        }
        if (__builtin_popcount(static_cast<unsigned>(seen)) != 3) return false;
        missing[t] = 15 ^ seen;
    }
    return (missing[0] | missing[1]) == (1 | 8) || (missing[0] | missing[1]) == (2 | 4);
}

int pixelBound(float edge, int limit) { return std::clamp(static_cast<int>(std::ceil(edge - 0.5)), 0, limit); }

}  // namespace

// A stencil of one upright quad that marks every pixel it covers is kept as
// its rectangle; it is not drawn. Anything else draws into a mask.
bool CpuRenderer::takeRectStencil(Clip& clip, const std::vector<const Batch*>& run, const Target& target) {
    if (!clip.isRect) return false;
    if (clip.stencilRuns++ == 0 && run.size() == 1) {
        const Batch& batch = *run[0];
        const bool uniform = std::all_of(batch.vertices.begin(), batch.vertices.end(),
                                         [&](const RasterVertex& v) { return v.color == batch.vertices[0].color; });
        const bool marksAll = clip.threshold >= 1 ||
                              (!batch.texture && uniform && !batch.vertices.empty() &&
                               batch.vertices[0].color.a > clip.threshold * 255);
        float x0, x1, y0, y1;
        if (marksAll && (!batch.texture || batch.texture->getImage()) &&
            uprightQuad(batch.vertices.data(), batch.vertices.size(), toPixels(target), x0, x1, y0, y1)) {
            const int width = target.image->getWidth(), height = target.image->getHeight();
            clip.rect = {pixelBound(x0, width), pixelBound(x1, width), pixelBound(y0, height), pixelBound(y1, height)};
            return true;
        }
    }
    fillMarked(clip);
    return false;
}

// The innermost clip of the target decides: its stencil marks, or its
// content lands where allowed.
void CpuRenderer::applyClip(const Clip* clip, Rasterizer& rasterizer) const {
    rasterizer.setMarkedMask(nullptr, 1);
    rasterizer.setAllowedMask(nullptr);
    rasterizer.clearClipRect();
    if (!clip) return;
    if (!clip->content) rasterizer.setMarkedMask(const_cast<uint8_t*>(clip->marked.data()), clip->threshold);
    else if (clip->isRect) rasterizer.setClipRect(clip->rect.left, clip->rect.right, clip->rect.bottom, clip->rect.top);
    else rasterizer.setAllowedMask(clip->allowed.data());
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

void CpuRenderer::render(Image& screen, const Color4B& background) {
    Target target{&screen, windowProjection(Director::getInstance()->getWinSize())};
    const uint8_t bytes[4] = {background.r, background.g, background.b, background.a};
    std::memcpy(&target.background, bytes, 4);
    target.fillPending = true;
    if (queues_[0].empty()) {
        fillRows(screen, target.background, 0, screen.getHeight());
        return;
    }
    renderWith(target);
}

void CpuRenderer::fillRows(Image& image, uint32_t background, int first, int end) {
    // Rows counted from the bottom; the image keeps them top first.
    const int width = image.getWidth(), height = image.getHeight();
    auto* pixels = reinterpret_cast<uint32_t*>(image.getData());
    std::fill(pixels + static_cast<size_t>(height - end) * width, pixels + static_cast<size_t>(height - first) * width,
              background);
}

// A background not filled in by drawing yet, before anything else may look
// at the target.
void CpuRenderer::fillPendingBackground() {
    Target& base = pass_->targets.front();
    if (!base.fillPending) return;
    base.fillPending = false;
    fillRows(*base.image, base.background, 0, base.image->getHeight());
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
    fillPendingBackground();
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
        fillPendingBackground();
        runEntry(pass, id, index, depth);
    }
    drawRun(run);
}

// Each band of rows is small enough to stay in cache while every batch of
// the run draws into it; per pixel the order of the batches is kept. Only the
// rows the run reaches are banded; many bands are shared among the band
// workers, a few are drawn by the calling thread alone.
void CpuRenderer::drawRun(const std::vector<const Batch*>& run) {
    const Target& target = pass_->targets.back();
    if (run.empty() || !target.image || target.image->isEmpty()) return;
    if (observer_) observe(run, target);
    Clip* clip = innermostClip(target.image);
    if (clip && !clip->content && takeRectStencil(*clip, run, target)) return;

    const AffineTransform pixels = toPixels(target);
    runPixels_.resize(std::max(runPixels_.size(), run.size()));
    runRows_.resize(run.size());
    const int width = target.image->getWidth(), height = target.image->getHeight();
    float low = std::numeric_limits<float>::infinity(), high = -low, left = low, right = high;
    double area = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        std::vector<RasterVertex>& out = runPixels_[i];
        out = run[i]->vertices;
        float batchLow = std::numeric_limits<float>::infinity(), batchHigh = -batchLow;
        float batchLeft = batchLow, batchRight = batchHigh;
        for (RasterVertex& vertex : out) {
            vertex.position = pixels.apply(vertex.position);
            batchLow = std::min(batchLow, vertex.position.y);
            batchHigh = std::max(batchHigh, vertex.position.y);
            batchLeft = std::min(batchLeft, vertex.position.x);
            batchRight = std::max(batchRight, vertex.position.x);
        }
        runRows_[i] = {batchLow, batchHigh};
        low = std::min(low, batchLow), high = std::max(high, batchHigh);
        left = std::min(left, batchLeft), right = std::max(right, batchRight);
        const double rows = std::clamp<double>(batchHigh, 0, height) - std::clamp<double>(batchLow, 0, height);
        const double columns = std::clamp<double>(batchRight, 0, width) - std::clamp<double>(batchLeft, 0, width);
        if (rows > 0 && columns > 0) area += rows * columns;
    }
    // A run beside the target or its clip (a page scrolled away) wakes no one.
    const bool rectClip = clip && clip->content && clip->isRect;
    if (!Rasterizer::reachesColumns(left, right, rectClip ? clip->rect.left : 0,
                                    rectClip ? std::min(clip->rect.right, target.image->getWidth())
                                             : target.image->getWidth())) {
        return;
    }
    int first = std::max(0, static_cast<int>(std::clamp(std::floor(low - 0.5), -1e9, 1e9)));
    int last = std::min(height - 1, static_cast<int>(std::clamp(std::ceil(high - 0.5), -1e9, 1e9)));
    if (rectClip) {
        first = std::max(first, clip->rect.bottom);
        last = std::min(last, clip->rect.top - 1);
    }
    // The first drawing into a background still to be filled bands every
    // row and fills each band just before drawing into it.
    const bool fill = target.fillPending;
    // A first picture over every pixel lays the background under itself
    // span by span instead of after a fill of every band.
    const bool under = fill && !clip && coversTarget(*run[0], target);
    if (fill) {
        first = 0;
        last = height - 1;
        area += static_cast<double>(width) * height;
        pass_->targets.back().fillPending = false;
    } else if (first > last) {
        return;
    }
    const int bandRows = std::max(16, BAND_BYTES / (width * 4));
    const int bands = (last - first + bandRows) / bandRows;
    auto drawBand = [&](int band, Rasterizer& rasterizer) {
        const int bandFirst = first + band * bandRows, bandEnd = std::min(first + (band + 1) * bandRows, last + 1);
        if (fill && !under) fillRows(*target.image, target.background, bandFirst, bandEnd);
        rasterizer.setTarget(target.image);
        rasterizer.setRowRange(bandFirst, bandEnd);
        applyClip(clip, rasterizer);
        for (size_t i = 0; i < run.size(); ++i) {
            rasterizer.setPendingBackground(under && i == 0 ? &target.background : nullptr);
            // A batch beside the band (with the rasterizer's own margin of a row) draws nothing there.
            if (runRows_[i].second < bandFirst - 1 || runRows_[i].first > bandEnd + 1) continue;
            drawBatch(*run[i], runPixels_[i], rasterizer);
        }
        rasterizer.setPendingBackground(nullptr);
    };
    workers_.run(bands, helpersFor(bands, area), rasterizer_, drawBand);
}

// True when the batch draws every pixel of the target once: an upright
// quad over all of it, of a picture the rasterizer can sample.
bool CpuRenderer::coversTarget(const Batch& batch, const Target& target) {
    if (batch.texture && (!batch.texture->getImage() || batch.texture->getImage()->isEmpty())) return false;
    for (const RasterVertex& v : batch.vertices) {
        if (!std::isfinite(v.texCoords.x) || !std::isfinite(v.texCoords.y)) return false;
    }
    float x0, x1, y0, y1;
    if (!uprightQuad(batch.vertices.data(), batch.vertices.size(), toPixels(target), x0, x1, y0, y1)) return false;
    return x0 <= 0 && y0 <= 0 && x1 >= target.image->getWidth() && y1 >= target.image->getHeight();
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

void CpuRenderer::drawBatch(const Batch& batch, const std::vector<RasterVertex>& pixels,
                            Rasterizer& rasterizer) const {
    const Image* texels = batch.texture ? batch.texture->getImage() : nullptr;
    if (batch.texture && !texels) return;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        rasterizer.drawTriangle(pixels[i], pixels[i + 1], pixels[i + 2], texels, batch.blend, batch.premultipliedColor);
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
