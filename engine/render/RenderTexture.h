#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "render/CustomCommand.h"
#include "render/GroupCommand.h"
#include "base/AffineTransform.h"
#include "base/RefPtr.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "core/scene/Node.h"
#include "core/scene/Sprite.h"

namespace engine {

// An off-screen picture of width x height RGBA8888 pixels that nodes can be
// drawn into, shown in the scene as a sprite of its pixels centred on the
// node's anchor (anchor in the middle, content size = pixel size, so the
// position is the picture's centre).
//
// Drawing into it: begin(), visit nodes, end(). begin() queues the texture's
// begin step (from then on the render pass draws into the pixels), the
// visits queue the nodes' drawing, end() queues the end step; the render
// pass carries them out in that order (see CpuRenderer). Pixels persist,
// alpha included, across passes and frames until cleared, so successive
// begin/end pairs paint over what is there.
//
// Mapping: world points land on the texture's pixels one to one, world
// (0, 0) on its bottom-left pixel corner. With the keep-matrix flag, the
// projection in force at begin() is kept instead, which fits the whole
// window onto the texture.
//
// By default the steps and the drawing between them go into a render group of
// the texture's own, queued at its global z; a subclass that answers false to
// drawsInOwnGroup() has them queued straight into the current queue, in the
// order they are issued. begin() and end() stay virtual for a subclass that
// queues the steps itself, with the members below.
class RenderTexture : public Node {
public:
    enum class Format { PNG, JPEG };
    // Called after a queued save has run, with the full path written.
    // Called on the main thread when a save ends, with the file's full path
    // and whether the file was written.
    using SaveCallback = std::function<void(RenderTexture*, const std::string& path, bool written)>;

    // Transparent black pixels. nullptr (and a logged error) for a size that
    // is not positive or is beyond 8192.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);
    std::string getClassName() const override { return "RenderTexture"; }

    virtual void begin();
    virtual void end();
    // begin(), then a queued clear to the colour (channels 0..1).
    void beginWithClear(float r, float g, float b, float a);
    // beginWithClear and end.
    void clear(float r, float g, float b, float a);
    void setKeepMatrix(bool keep) { keepMatrix_ = keep; }
    bool isKeepMatrix() const { return keepMatrix_; }

    int getPixelsWide() const { return pixels_ ? pixels_->getWidth() : 0; }
    int getPixelsHigh() const { return pixels_ ? pixels_->getHeight() : 0; }
    // The live pixels as a texture.
    Texture2D* getTexture() const { return texture_.get(); }
    // The sprite that shows the pixels (premultiplied blending: drawing with
    // normal blending leaves colours multiplied by their alpha).
    Sprite* getSprite() const { return sprite_.get(); }

    // A copy of the pixels as drawn by the render passes so far; with
    // flipImage (the default) rows top first, so the pixel at column x, row y
    // from the top is at byte (x + y * width) * 4; without, bottom row first.
    // The caller owns the image (release() it).
    Image* newImage(bool flipImage = true) const;
    // How many pixels have an alpha at or below `maxAlpha`: over the whole
    // texture, or over `width` x `height` pixels from column x, row y counted
    // from the top (as newImage lays them out), cut to the texture. Reads the
    // live pixels once, without a copy.
    size_t countPixelsWithAlphaAtMost(uint8_t maxAlpha) const;
    size_t countPixelsWithAlphaAtMost(uint8_t maxAlpha, int x, int y, int width, int height) const;
    // A texture of a copy of the pixels under `key` in the texture cache (an
    // existing texture under the key wins).
    Texture2D* addToTextureCache(const std::string& key) const;
    // Queues a save of the pixels to `fileName` under the writable folder,
    // run by the next render pass; PNG keeps alpha when isRGBA. False (and a
    // logged error) for an empty name or one that climbs out with "..". True
    // only says the save was queued: its outcome reaches `callback`.
    bool saveToFile(const std::string& fileName, Format format, bool isRGBA = true, SaveCallback callback = nullptr);
    // The format from the extension: ".jpg"/".jpeg" JPEG, else PNG.
    bool saveToFile(const std::string& fileName, bool isRGBA = true, SaveCallback callback = nullptr);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

    // The render steps the begin and end commands run: redirect the pass's
    // drawing into the pixels, then back to where it went before.
    void onBegin();
    void onEnd();
    void onClear(const Color4B& color);
    // Asked by begin(); end() closes whatever that begin() opened.
    virtual bool drawsInOwnGroup() const { return true; }

    bool keepMatrix_ = false;
    // Tops of the projection and model-view stacks, saved by begin().
    AffineTransform projectionMatrix_;
    AffineTransform transformMatrix_;
    GroupCommand groupCommand_;
    CustomCommand beginCommand_;
    CustomCommand endCommand_;

private:
    bool groupPushed_ = false;
    RefPtr<Image> pixels_;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
};

}  // namespace engine
