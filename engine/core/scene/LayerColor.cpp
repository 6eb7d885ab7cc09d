/*
 * Creates layers filled with one colour and draws each as a single solid rectangle. The create()
 * and init() variants all end in the sized initWithColor(), which splits the colour into the
 * node's colour and opacity. draw() joins the displayed values again, so whatever ancestors
 * cascade shows in the fill.
 */
#include "core/scene/LayerColor.h"

#include "base/Create.h"
#include "core/director/Director.h"
#include "core/scene/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return finishCreate(new (std::nothrow) LayerColor(), [&](LayerColor* layer) { return layer->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return finishCreate(new (std::nothrow) LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color);
    });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return finishCreate(new (std::nothrow) LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Has to follow Layer::init(), which sets the window size and would overwrite a custom one.
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getColor4B() const { return Color4B(getColor(), getOpacity()); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // The rectangle starts at the node's own origin; position, scale and rotation come in through
    // nodeToWorld alone.
    renderer.drawSolidRect(Rect(Vec2::ZERO, getContentSize()), color, nodeToWorld, blendFunc_, getGlobalZOrder());
}

}  // namespace engine
