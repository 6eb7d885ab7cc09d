#pragma once

#include "base/Color4B.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the node's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    std::string getClassName() const override { return "LayerColor"; }

    Color4B getColor4B() const;

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    // Fills the content rectangle with the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
