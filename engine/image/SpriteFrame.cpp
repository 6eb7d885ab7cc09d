/*
 * Builds autoreleased frames and finds texels under them. createWithTexture and clone both go
 * through create, and getPixel takes its position from texturePointFor, so the rotation rule sits
 * in one place.
 */
#include "image/SpriteFrame.h"

#include <cmath>

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame;
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return static_cast<SpriteFrame*>(frame->autorelease());
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

Vec2 SpriteFrame::texturePointFor(const Vec2& p) const {
    if (!rotated_) return Vec2(rect_.origin.x + p.x, rect_.origin.y + p.y);
    // Turned clockwise: the picture's top edge runs down the region's right edge.
    return Vec2(rect_.origin.x + rect_.size.height - p.y, rect_.origin.y + p.x);
}

Color4B SpriteFrame::getPixel(int x, int y) const {
    const Color4B none(0, 0, 0, 0);
    if (!texture_ || !texture_->getImage()) return none;
    if (x < 0 || y < 0 || x >= static_cast<int>(rect_.size.width) || y >= static_cast<int>(rect_.size.height))
        return none;
    // Sample the pixel's centre, then step back to its column and row.
    Vec2 p = texturePointFor(Vec2(x + 0.5f, y + 0.5f));
    // With rect (10, 20, 30, 8) turned, pixel (0, 0) maps to (17.5, 20.5), hence column 17, row
    // 20; its bare corner would give column 18, one past the 8 wide region.
    return texture_->getImage()->getPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

// The copy shares the texture; changing its rect or offset leaves this frame as it was.
SpriteFrame* SpriteFrame::clone() const {
    return create(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
