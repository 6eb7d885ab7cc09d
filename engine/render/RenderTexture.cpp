/*
 * Keeps an offscreen RGBA image that the renderer can draw into, and shows it through a sprite,
 * counts its pixels or saves it. begin() and end() draw nothing themselves: they queue commands,
 * and onBegin(), onClear() and onEnd() switch or fill the target once the renderer runs them.
 * Drawing meant for the image is queued between the two calls, which must be paired because they
 * push and pop the matrix stacks, the group and the target. newImage() and the pixel counts read
 * pixels_ at once and see just the drawing that has already run, while saveToFile() queues its
 * read.
 */
#include "render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Create.h"
#include "render/CpuRenderer.h"
#include "render/MatrixStack.h"
#include "render/Rasterizer.h"
#include "base/Log.h"
#include "core/director/Director.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

// Bounds the allocation too: 8192 x 8192 pixels of 4 bytes are 256 MiB.
constexpr int MAX_SIDE = 8192;

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1 gives 255.5, which truncates
// to 255.
uint8_t toByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255 + 0.5f); }

// Compares whole path segments, so "a/../b" is caught at its second segment while "a..b" and "..."
// pass.
bool climbsOut(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const size_t end = slash == std::string::npos ? name.size() : slash;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return false;
}

// Pixels of an RGBA8 run whose alpha is at most maxAlpha.
size_t countAlphaAtMost(const uint8_t* rgba, size_t pixels, uint8_t maxAlpha) {
    // The vector limit below cannot express this case: (255 + 1) << 24 wraps to 0, and no pixel
    // would compare below it.
    if (maxAlpha == 255) return pixels;
    size_t count = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // A pixel read as a little-endian word has its alpha on top, so with the
    // sign bit flipped a signed compare against (maxAlpha + 1) << 24 tells.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    // For maxAlpha 10 the limit is 0x0B000000 before the flip; a pixel of alpha 10 is at most
    // 0x0AFFFFFF whatever its colour bytes, so it counts.
    const __m128i limit = _mm_xor_si128(_mm_set1_epi32(static_cast<int>((maxAlpha + 1u) << 24)), flip);
    const auto* words = reinterpret_cast<const __m128i*>(rgba);
    auto atMost = [&](size_t block) {
        return _mm_cmplt_epi32(_mm_xor_si128(_mm_loadu_si128(words + block), flip), limit);
    };
    while (i + 16 <= pixels) {
        // Per 32-bit lane a count of at most 2^31 steps before it is folded.
        const size_t stop = i + std::min<size_t>(pixels - i, size_t{1} << 28) / 16 * 16;
        __m128i a = _mm_setzero_si128(), b = a, c = a, d = a;
        for (; i < stop; i += 16) {
            const size_t block = i / 4;
            // A matching lane compares to all ones, which is -1, so subtracting it adds one to
            // that lane's count.
            a = _mm_sub_epi32(a, atMost(block));
            b = _mm_sub_epi32(b, atMost(block + 1));
            c = _mm_sub_epi32(c, atMost(block + 2));
            d = _mm_sub_epi32(d, atMost(block + 3));
        }
        uint32_t folded[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(folded), _mm_add_epi32(_mm_add_epi32(a, b), _mm_add_epi32(c, d)));
        count += size_t{folded[0]} + folded[1] + folded[2] + folded[3];
    }
#endif
    // Takes the up to 15 pixels left after the blocks of 16, or the whole run when SSE2 is not
    // compiled in.
    for (; i < pixels; ++i) count += rgba[4 * i + 3] <= maxAlpha ? 1 : 0;
    return count;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return finishCreate(new (std::nothrow) RenderTexture(), [&](RenderTexture* texture) {
        return texture->initWithWidthAndHeight(width, height);
    });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        log("RenderTexture: cannot make a %d x %d target", width, height);
        return false;
    }
    if (!Node::init()) return false;
    pixels_ = Image::create();
    // All zero bytes make a new target fully transparent.
    std::vector<unsigned char> clear(static_cast<size_t>(width) * height * 4, 0);
    pixels_->initWithRawData(clear.data(), clear.size(), width, height);
    texture_ = Texture2D::createWithImage(pixels_.get());
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!texture_ || !sprite_) return false;
    // The stored rgb is treated as already scaled by alpha: half opaque white kept as 128, 128,
    // 128, 128 adds 128, where scaling it again would add 64.
    sprite_->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

// Children go here, while this class's members still exist; those are destroyed after the body and
// before the base class.
RenderTexture::~RenderTexture() { removeAllChildrenWithCleanup(true); }

// --- drawing into the texture ---

void RenderTexture::begin() {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    MatrixStack& projection = renderer->getProjectionStack();
    MatrixStack& modelView = renderer->getModelViewStack();
    projection.push();
    // Saved before the default projection replaces the top, so with keepMatrix_ set onBegin() gets
    // the projection that the caller had in force.
    projectionMatrix_ = projection.top();
    modelView.push();
    transformMatrix_ = modelView.top();
    if (!keepMatrix_) {
        renderer->setDefaultProjection();
        const Size window = Director::getInstance()->getWinSize();
        const float widthRatio = window.width / static_cast<float>(getPixelsWide());
        const float heightRatio = window.height / static_cast<float>(getPixelsHigh());
        // Bounds of plus and minus 1 / ratio make a pure scale by the ratio: a 960 wide window and
        // a 480 wide texture give ratio 2, bounds of 0.5 and a scale of 2.
        projection.multiply(
            MatrixStack::orthographic(-1 / widthRatio, 1 / widthRatio, -1 / heightRatio, 1 / heightRatio));
    }
    groupCommand_.init(getGlobalZOrder());
    // Remembered for end(), which must pop a group exactly when one was pushed here. The group
    // command is queued before the push, so it lands in the outer queue and the commands that
    // follow land in the group.
    groupPushed_ = drawsInOwnGroup();
    if (groupPushed_) {
        renderer->addCommand(&groupCommand_);
        renderer->pushGroup(groupCommand_.getRenderQueueId());
    }
    beginCommand_.init(getGlobalZOrder());
    // A plain this is enough: the command is a member, and a queued command leaves the queues when
    // it is destroyed.
    beginCommand_.func = [this] { onBegin(); };
    renderer->addCommand(&beginCommand_);
}

void RenderTexture::end() {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    endCommand_.init(getGlobalZOrder());
    endCommand_.func = [this] { onEnd(); };
    // Queued before popGroup(), so that the target is restored within the same group that switched
    // it.
    renderer->addCommand(&endCommand_);
    if (groupPushed_) renderer->popGroup();
    groupPushed_ = false;
    renderer->getProjectionStack().pop();
    renderer->getModelViewStack().pop();
}

// Leaves the pass open, so the caller still has to call end().
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    const Color4B color(toByte(r), toByte(g), toByte(b), toByte(a));
    // Unlike the begin and end commands, this closure is not tied to a member's lifetime, so it
    // holds a reference that keeps the texture alive until it has run.
    RefPtr<RenderTexture> self = this;
    CpuRenderer::getInstance()->addCustom(getGlobalZOrder(), [self, color] { self->onClear(color); });
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Unless the matrix is kept, world points map one to one onto the pixels:
// the window's projection scaled by window size / texture size (which is
// the texture's own orthographic projection).
void RenderTexture::onBegin() {
    const float w = static_cast<float>(getPixelsWide()), h = static_cast<float>(getPixelsHigh());
    const AffineTransform projection = keepMatrix_ ? projectionMatrix_ : MatrixStack::orthographic(0, w, 0, h);
    CpuRenderer::getInstance()->pushTarget(pixels_.get(), projection);
}

void RenderTexture::onEnd() { CpuRenderer::getInstance()->popTarget(); }

// Fills pixels_ directly, whatever target the renderer has on top at that moment.
void RenderTexture::onClear(const Color4B& color) { Rasterizer::clear(*pixels_, color); }

// --- showing it ---

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // sprite_ is not added as a child, so the node's centre, opacity and colour are handed to it
    // before each visit.
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    sprite_->setOpacity(getDisplayedOpacity());
    sprite_->setColor(getDisplayedColor());
    sprite_->visit(renderer, nodeToWorld);
}

// --- reading back ---

Image* RenderTexture::newImage(bool flipImage) const {
    const int w = getPixelsWide(), h = getPixelsHigh();
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    const unsigned char* pixels = pixels_->getData();
    std::vector<unsigned char> copy;
    // True keeps the rows in their stored order and false reverses them: with h = 3, output row 0
    // comes from stored row 2.
    if (flipImage) {
        copy.assign(pixels, pixels + rowBytes * h);
    } else {
        copy.resize(rowBytes * h);
        for (int y = 0; y < h; ++y) std::memcpy(copy.data() + rowBytes * y, pixels + rowBytes * (h - 1 - y), rowBytes);
    }
    // The caller owns the returned image and must release it, as addToTextureCache() and
    // saveToFile() do. Its pixels are a copy, so later drawing does not change it.
    auto* image = new Image();
    image->setPixels(w, h, std::move(copy), true, Image::Format::Raw);
    return image;
}

size_t RenderTexture::countPixelsWithAlphaAtMost(uint8_t maxAlpha) const {
    return countPixelsWithAlphaAtMost(maxAlpha, 0, 0, getPixelsWide(), getPixelsHigh());
}

size_t RenderTexture::countPixelsWithAlphaAtMost(uint8_t maxAlpha, int x, int y, int width, int height) const {
    const int w = getPixelsWide(), h = getPixelsHigh();
    // The rectangle is cut to the image, not moved: x = -5 with width 20 counts columns 0 to 14.
    // An empty, negative or outside rectangle counts 0. Rows are numbered in stored order.
    const long left = std::max(0, x), top = std::max(0, y);
    const long right = std::min<long>(w, static_cast<long>(x) + width);
    const long bottom = std::min<long>(h, static_cast<long>(y) + height);
    if (left >= right || top >= bottom) return 0;
    const uint8_t* pixels = pixels_->getData();
    // Full-width rows lie back to back in memory, so they can be counted as one run.
    if (left == 0 && right == w) {
        return countAlphaAtMost(pixels + static_cast<size_t>(top) * w * 4, static_cast<size_t>(bottom - top) * w,
                                maxAlpha);
    }
    size_t count = 0;
    for (long row = top; row < bottom; ++row) {
        count += countAlphaAtMost(pixels + (static_cast<size_t>(row) * w + left) * 4,
                                  static_cast<size_t>(right - left), maxAlpha);
    }
    return count;
}

Texture2D* RenderTexture::addToTextureCache(const std::string& key) const {
    Image* image = newImage();
    Texture2D* texture = TextureCache::getInstance()->addImage(image, key);
    image->release();
    return texture;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
    // A name that is not recognised as JPEG is saved as PNG.
    return saveToFile(fileName, Image::formatForFileName(fileName) == Image::Format::Jpeg ? Format::JPEG : Format::PNG, isRGBA, std::move(callback));
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, bool isRGBA, SaveCallback callback) {
    // The min turns npos, found for "" or "///", into the length, so substr yields an empty name
    // instead of throwing; "/a/b.png" becomes "a/b.png".
    const std::string name = fileName.substr(std::min(fileName.find_first_not_of('/'), fileName.size()));
    if (name.empty() || climbsOut(name)) {
        log("RenderTexture::saveToFile: \"%s\" is not a file name under the writable folder", fileName.c_str());
        return false;
    }
    RefPtr<RenderTexture> self = this;
    // Queued so that the pixels are read when the renderer reaches this command, after the drawing
    // it has run by then. The reference and the copied name outlive the caller's.
    CpuRenderer::getInstance()->addCustom(getGlobalZOrder(), [self, name, format, isRGBA, callback] {
        const std::string path = FileUtils::getInstance()->getWritablePath() + name;
        Image* image = self->newImage();
        const std::vector<unsigned char> bytes =
            format == Format::PNG ? image->encodePng(isRGBA) : image->encodeJpeg();
        image->release();
        // No bytes from the encoder count as a failed save, and no file is written then.
        const bool written = !bytes.empty() && FileUtils::getInstance()->writeDataToFile(bytes, path);
        if (!written) log("RenderTexture::saveToFile: could not write \"%s\"", path.c_str());
        if (callback) callback(self.get(), path, written);
    });
    // True means that the save was queued; its outcome goes to the callback, which also runs on
    // failure. After a false return the callback is not called.
    return true;
}

}  // namespace engine
