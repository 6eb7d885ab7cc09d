#pragma once

#include <string>

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "image/Texture2D.h"

namespace engine {

// A region of a texture shown as one picture.
//
// rect: the region in texture pixels, origin at the texture's top-left corner,
//   y down, sized as the picture appears (unrotated). When rotated, the region
//   in the texture is rect.size.height wide and rect.size.width high and holds
//   the picture turned 90 degrees clockwise (texture packers' convention).
// offset: from the centre of the original (untrimmed) picture to the centre of
//   the trimmed region, y up, in points.
// originalSize: the untrimmed picture's size; a sprite of this frame has it as
//   its content size.
class SpriteFrame : public Ref {
public:
    SpriteFrame() = default;
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // The whole of `rect`, unrotated, untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // Texture pixel position of the point (x, y) of the trimmed picture, given
    // with the picture's top-left corner as origin, y down; handles rotation.
    Vec2 texturePointFor(const Vec2& pointInFrame) const;
    // The texture pixel under the trimmed picture's pixel (x, y) (row 0 at the
    // top); transparent black outside or without a texture.
    Color4B getPixel(int x, int y) const;

    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
