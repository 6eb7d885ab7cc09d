#pragma once

#include <string>

#include "base/Rect.h"
#include "base/RefPtr.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Node.h"
#include "core/scene/Quad.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture: a rectangle of a texture drawn as one quad, anchored at its
// centre. Its content size is the picture's size (a sprite frame's original,
// untrimmed size), so bounding boxes come from the real picture files.
//
// A picture or frame that cannot be found gives a sprite with the empty 0 x 0
// texture (the cache logs the name once); it still remembers the name asked
// for (getResourceName).
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    std::string getClassName() const override { return "Sprite"; }

    // Both show the whole new picture and take its size.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown (made from the texture and rect when the sprite was not
    // built from one).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The picture file or frame name the sprite was last given ("" if none).
    const std::string& getResourceName() const { return resourceName_; }

    // Region of the texture, in texture pixels from its top-left corner; the
    // content size becomes the region's (or untrimmedSize).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The quad as drawn. The mutable form lets custom actions move corners or
    // texture coordinates; any change of rect, frame, flip, size, colour or
    // opacity recomputes it.
    const Quad& getQuad() const { return quad_; }
    Quad& getQuad() { return quad_; }
    void setQuad(const Quad& quad) { quad_ = quad; }

    ~Sprite() override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    // Out of line: the members' types are only declared here, so subclasses
    // need not include them.
    Sprite();

private:
    void showTexture(Texture2D* texture);
    void updateQuadGeometry();
    void updateQuadColor();

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    std::string resourceName_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    Size untrimmedSize_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Quad quad_;
};

}  // namespace engine
