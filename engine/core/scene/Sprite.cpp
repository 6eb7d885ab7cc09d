/*
 * Keeps one textured quad in step with a sprite's picture, size, flips and displayed colour, and
 * hands it to the renderer on draw. Picture changes pass through showTexture or setSpriteFrame
 * into setTextureRect, which stores the region and rebuilds the quad. A missing picture is
 * replaced by an empty texture, so the sprite still exists and can be given another picture later.
 */
#include "core/scene/Sprite.h"

#include "base/Create.h"
#include "base/Log.h"
#include "image/SpriteFrame.h"
#include "image/SpriteFrameCache.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "core/scene/Renderer.h"

namespace engine {

namespace {

// The stand-in for a missing picture.
Texture2D* emptyTexture(const std::string& name) {
    Texture2D* texture = Texture2D::create();
    // The requested name is kept as the path, so the empty texture still tells which picture was
    // wanted.
    if (texture) texture->setPath(name);
    return texture;
}

}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return finishCreate(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) {
        return s->initWithTexture(texture, rect, rotated);
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

bool Sprite::init() { return initWithTexture(nullptr); }

bool Sprite::initWithFile(const std::string& file) {
    // Sets up the node and an empty picture first. The result does not depend on the file: one
    // that fails to load still gives a valid sprite.
    if (!initWithTexture(nullptr)) return false;
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // showTexture leaves resourceName_ alone; the variants that start from a file or frame name
    // store it afterwards.
    showTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!initWithTexture(texture)) return false;
    // Narrows the whole-texture region set just above. Passing rect.size as the untrimmed size
    // means the region counts as having no trimmed margins.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!initWithTexture(nullptr)) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!initWithTexture(nullptr)) return false;
    setSpriteFrame(frameName);
    return true;
}

// --- picture ---

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    showTexture(texture ? texture : emptyTexture(file));
    // Stored even when loading failed, so it records what was asked for.
    resourceName_ = file;
}

void Sprite::setTexture(Texture2D* texture) {
    showTexture(texture);
    resourceName_ = texture ? texture->getPath() : "";
}

void Sprite::showTexture(Texture2D* texture) {
    texture_ = texture ? texture : emptyTexture("");
    frame_ = nullptr;
    // Must be reset before setTextureRect, which places the quad by this offset; one left from a
    // trimmed frame would shift the new picture.
    frameOffset_ = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, texture_->getContentSize()));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame) setSpriteFrame(frame);
    else showTexture(emptyTexture(frameName));
    // The overload taking a frame does not touch resourceName_, so the name is stored here for
    // found and missing frames alike.
    resourceName_ = frameName;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame; showing nothing");
        showTexture(nullptr);
        return;
    }
    // Holds the frame for the whole call, since replacing texture_ or frame_ could drop the last
    // other reference to it.
    RefPtr<SpriteFrame> keep = frame;
    texture_ = frame->getTexture() ? frame->getTexture() : emptyTexture("");
    frame_ = frame;
    frameOffset_ = frame->getOffset();
    // The original size becomes the content size, so trimming a frame does not change the sprite's
    // layout.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_) return frame_.get();
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, frameOffset_, untrimmedSize_);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares texture and region, not identity: two frame objects cut from the same place both
    // match, whatever their offset or rotation.
    return frame && frame->getTexture() == texture_.get() && frame->getRect().equals(rect_);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    // The qualified call bypasses Sprite::setContentSize, which would rebuild the geometry an
    // extra time. It has to come before updateQuadGeometry, which reads the content size.
    Node::setContentSize(untrimmedSize);
    updateQuadGeometry();
    updateQuadColor();
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateQuadGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateQuadGeometry();
}

void Sprite::setContentSize(const Size& size) {
    // untrimmedSize_ stays as it was, so the picture stretches to the new size.
    Node::setContentSize(size);
    updateQuadGeometry();
}

// --- quad ---

// Positions: the trimmed region placed inside the untrimmed picture by the
// frame offset (mirrored with the flips), stretched when the content size
// differs from the picture's. Texture coordinates: each corner of the
// picture mapped into the texture (rotated regions hold the picture turned
// clockwise), then swapped across for flips.
void Sprite::updateQuadGeometry() {
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    const Vec2 offset(flippedX_ ? -frameOffset_.x : frameOffset_.x, flippedY_ ? -frameOffset_.y : frameOffset_.y);
    // Centres the region, then shifts it. Example: a 60x40 region of a 100x80 picture with offset
    // (10, -5) gives x0 = 20 + 10 = 30 and y0 = 20 - 5 = 15. Flipped in x, x0 = 20 - 10 = 10, so
    // the left and right margins trade places.
    const float x0 = (untrimmedSize_.width - w) / 2 + offset.x;
    const float y0 = (untrimmedSize_.height - h) / 2 + offset.y;
    const Size& content = getContentSize();
    // A content width of 200 over an untrimmed 100 gives sx = 2, moving a left edge at 30 to 60. A
    // zero-sized picture falls back to 1 to avoid dividing by zero.
    const float sx = untrimmedSize_.width > 0 ? content.width / untrimmedSize_.width : 1;
    const float sy = untrimmedSize_.height > 0 ? content.height / untrimmedSize_.height : 1;
    quad_.bl.position = Vec2(x0 * sx, y0 * sy);
    quad_.br.position = Vec2((x0 + w) * sx, y0 * sy);
    quad_.tl.position = Vec2(x0 * sx, (y0 + h) * sy);
    quad_.tr.position = Vec2((x0 + w) * sx, (y0 + h) * sy);

    // Picture corners indexed [top][right].
    Vec2 corner[2][2];
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());
    // An empty texture has no pixels to divide by, so its corners keep their default values.
    if (texW > 0 && texH > 0) {
        const float l = rect_.origin.x / texW;
        const float t = rect_.origin.y / texH;
        if (!rectRotated_) {
            const float r = (rect_.origin.x + w) / texW, b = (rect_.origin.y + h) / texH;
            corner[0][0] = {l, b};
            corner[0][1] = {r, b};
            corner[1][0] = {l, t};
            corner[1][1] = {r, t};
        } else {
            // The region's size is that of the upright picture, so in the texture it spans h
            // across and w down. A 60x40 region at (10, 20) of a 200x100 texture gives l = 0.05, r
            // = 0.25, t = 0.2, b = 0.8; the picture's top edge lies along r.
            const float r = (rect_.origin.x + h) / texW, b = (rect_.origin.y + w) / texH;
            corner[0][0] = {l, t};
            corner[0][1] = {l, b};
            corner[1][0] = {r, t};
            corner[1][1] = {r, b};
        }
    }
    const int fx = flippedX_ ? 1 : 0;
    const int fy = flippedY_ ? 1 : 0;
    // XOR with 1 picks the opposite corner: with only flippedX_ set, bottom-left takes
    // corner[0][1], the picture's bottom-right.
    quad_.bl.texCoords = corner[0 ^ fy][0 ^ fx];
    quad_.br.texCoords = corner[0 ^ fy][1 ^ fx];
    quad_.tl.texCoords = corner[1 ^ fy][0 ^ fx];
    quad_.tr.texCoords = corner[1 ^ fy][1 ^ fx];
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawQuad(texture_.get(), quad_, nodeToWorld, blendFunc_, getGlobalZOrder());
}

void Sprite::updateQuadColor() {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = color;
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base call computes the displayed opacity that updateQuadColor reads; in the reverse
    // order the quad would lag one change behind.
    Node::updateDisplayedOpacity(parentOpacity);
    updateQuadColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    // Same order as for opacity: the displayed colour must be current before it is copied into the
    // vertices.
    Node::updateDisplayedColor(parentColor);
    updateQuadColor();
}

}  // namespace engine
