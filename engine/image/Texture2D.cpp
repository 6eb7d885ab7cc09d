/*
 * Keeps a reference to an Image and takes its size from it on request, so a texture without an
 * image reports 0 x 0.
 */
#include "image/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create() { return static_cast<Texture2D*>((new Texture2D)->autorelease()); }

Texture2D* Texture2D::createWithImage(Image* image) {
    if (!image) return nullptr;
    Texture2D* texture = create();
    texture->initWithImage(image);
    return texture;
}

// A null image also lets go of the one held before, which makes the texture empty again.
bool Texture2D::initWithImage(Image* image) {
    image_ = image;
    return image != nullptr;
}

int Texture2D::getPixelsWide() const { return image_ ? image_->getWidth() : 0; }

int Texture2D::getPixelsHigh() const { return image_ ? image_->getHeight() : 0; }

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh()));
}

}  // namespace engine
