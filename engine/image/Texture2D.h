#pragma once

#include <string>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "image/Image.h"

namespace engine {

// A picture as the renderer uses it. There is no GPU here: the texture keeps
// its Image (CPU pixels, shared, never copied) and its size in pixels. A
// texture made without an image is the empty 0 x 0 texture that stands in for
// a missing picture.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    // Autoreleased; empty until initWithImage.
    static Texture2D* create();
    // Autoreleased texture of `image` (retained), or nullptr for no image.
    static Texture2D* createWithImage(Image* image);

    // Shares `image` (retains it). False for a null image (texture stays empty).
    bool initWithImage(Image* image);

    int getPixelsWide() const;
    int getPixelsHigh() const;
    // In points; the game sets no design resolution, so points are pixels.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return getContentSize(); }
    // The CPU pixels; nullptr for the empty texture.
    Image* getImage() const { return image_.get(); }
    bool isEmpty() const { return getPixelsWide() == 0 || getPixelsHigh() == 0; }

    // The picture's name as the game asked for it ("images/loading-title.png"),
    // or the key it was added under.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    // The texture cache's key (the resolved full path for files).
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // Sampling hint for the renderer: nearest (alias) or bilinear (default).
    void setAliasTexParameters() { antiAlias_ = false; }
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    bool isAntiAlias() const { return antiAlias_; }

private:
    RefPtr<Image> image_;
    std::string path_;
    std::string key_;
    bool antiAlias_ = true;
};

}  // namespace engine
