/*
 * Shows a single picture that either gives the widget its size or is stretched to the size set.
 * Loading, flipping and size changes all end in updatePicture(), which applies the stored flags
 * and fits the picture to the content size.
 */
#include "ui/ImageView.h"

#include "base/Create.h"

namespace engine {

namespace {
constexpr int kPictureZ = -1;
}  // namespace

ImageView* ImageView::create() { return create("", TextureResType::LOCAL); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return finishCreate(new (std::nothrow) ImageView(), [&](ImageView* image) {
        if (!image->init()) return false;
        image->loadTexture(name, type);
        return true;
    });
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    picture_.attach(this, kPictureZ);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    picture_.load(name, type);
    adaptToPicture();
    updatePicture();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Scale-9 needs a size of its own, so turning it on stops the widget from following the
    // picture's size, and turning it off adapts to the picture again.
    ignoreContentAdaptWithSize(!enabled);
}

void ImageView::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updatePicture();
}

void ImageView::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updatePicture();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptToPicture();
}

void ImageView::adaptToPicture() {
    // With no picture loaded the present content size stays.
    if (isIgnoreContentAdaptWithSize() && picture_.isLoaded()) Widget::setContentSize(picture_.getSize());
}

void ImageView::onSizeChanged() { updatePicture(); }

void ImageView::updatePicture() {
    picture_.setShown(true);
    picture_.setFlipped(flippedX_, flippedY_);
    picture_.fit(getContentSize(), !isIgnoreContentAdaptWithSize());
}

}  // namespace engine
