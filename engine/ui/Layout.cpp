/*
 * Arranges widget children in a row or column on request, and draws an optional background and
 * clip mask around the usual Widget drawing. The arranging methods only set positions and keep no
 * record, so a later change of child sizes shows after the next doLayout().
 */
#include "ui/Layout.h"

#include "base/Create.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Quad.h"
#include "core/scene/Renderer.h"

namespace engine {

Layout* Layout::create() {
    return finishCreate(new (std::nothrow) Layout(), [&](Layout* layout) { return layout->init(); });
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    // A container's size comes from its caller, not from a picture or text.
    ignoreContentAdaptWithSize(false);
    return true;
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    colorStart_ = start;
    colorEnd_ = end;
}

// --- linear arrangement ---

void Layout::doLayout() {
    if (layoutType_ == Type::HORIZONTAL) arrangeInRow();
    else if (layoutType_ == Type::VERTICAL) arrangeInColumn();
}

void Layout::arrangeInRow() {
    float left = 0;
    const float top = getContentSize().height;
    for (Node* child : getChildren()) {
        if (!dynamic_cast<Widget*>(child)) continue;
        const Size size = child->getContentSize();
        const Vec2 anchor = child->getAnchorPoint();
        // Turns the child's top-left corner into its anchor position. In a layout 200 high, a 100
        // x 40 child with anchor (0.5, 0.5) goes to (50, 180), and the next child starts at x =
        // 100.
        child->setPosition(left + anchor.x * size.width, top - (1 - anchor.y) * size.height);
        left += size.width;
    }
}

void Layout::arrangeInColumn() {
    float top = getContentSize().height;
    for (Node* child : getChildren()) {
        // Plain nodes are skipped and take up no room.
        if (!dynamic_cast<Widget*>(child)) continue;
        const Size size = child->getContentSize();
        const Vec2 anchor = child->getAnchorPoint();
        child->setPosition(anchor.x * size.width, top - (1 - anchor.y) * size.height);
        top -= size.height;
    }
}

// --- drawing ---

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clippingEnabled_ || !isVisible()) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    const float z = getGlobalZOrder();
    const AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    // The order matters: the rectangle drawn after this call forms the mask, beginClipContent()
    // switches to the content it limits, and endClip() closes the pair. All use the same global z
    // as the layout.
    renderer.beginClipStencil(1, false, z);  // the whole rectangle
    renderer.drawSolidRect(Rect(Vec2::ZERO, getContentSize()), Color4B::WHITE, nodeToWorld,
                           BlendFunc::ALPHA_NON_PREMULTIPLIED, z);
    renderer.beginClipContent(z);
    // Takes parentToWorld, not nodeToWorld, as the base visit starts from the parent's space.
    Widget::visit(renderer, parentToWorld);
    renderer.endClip(z);
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (colorType_ == BackGroundColorType::NONE) return;
    // Scales the background's opacity by the node's displayed one: 128 and 128 give 128 * 128 /
    // 255 = 64.
    const auto alpha = static_cast<uint8_t>(colorOpacity_ * getDisplayedOpacity() / 255);
    if (colorType_ == BackGroundColorType::SOLID) {
        renderer.drawSolidRect(Rect(Vec2::ZERO, getContentSize()), Color4B(colorStart_, alpha), nodeToWorld,
                               BlendFunc::ALPHA_NON_PREMULTIPLIED, getGlobalZOrder());
    } else {
        drawGradient(renderer, nodeToWorld, alpha);
    }
}

void Layout::drawGradient(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t alpha) {
    const Size size = getContentSize();
    const Color4B bottom(colorStart_, alpha);
    const Color4B top(colorEnd_, alpha);
    const QuadVertex bl{Vec2(0, 0), Vec2::ZERO, bottom};
    const QuadVertex br{Vec2(size.width, 0), Vec2::ZERO, bottom};
    const QuadVertex tl{Vec2(0, size.height), Vec2::ZERO, top};
    const QuadVertex tr{Vec2(size.width, size.height), Vec2::ZERO, top};
    // Two triangles sharing the diagonal from bottom right to top left, both wound
    // counter-clockwise. There is no texture, so the texture coordinates stay zero.
    const QuadVertex triangles[] = {bl, br, tl, br, tr, tl};
    renderer.drawTriangles(nullptr, triangles, 6, nodeToWorld, BlendFunc::ALPHA_NON_PREMULTIPLIED, getGlobalZOrder());
}

}  // namespace engine
