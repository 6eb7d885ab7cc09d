#pragma once

#include <cstdint>

#include "ui/Widget.h"
#include "base/Color3B.h"

namespace engine {

// A container widget: a rectangle of its content size with an optional
// background colour, anchored at its bottom-left corner, touch off.
//
// Layout types: ABSOLUTE leaves children where they are put. HORIZONTAL and
// VERTICAL arrange the widget children in a row from the left (top-aligned)
// or a column from the top (left-aligned), in child order, each time
// doLayout() or forceDoLayout() is called; children placed by hand keep
// their places until then.
//
// Clipping: a clipping layout draws its subtree only inside its rectangle
// (through the renderer's clip mask) and takes no touch for its children
// outside it.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;
    std::string getClassName() const override { return "Layout"; }

    void setLayoutType(Type type) { layoutType_ = type; }
    Type getLayoutType() const { return layoutType_; }
    virtual void doLayout();
    void forceDoLayout() { doLayout(); }
    void requestDoLayout() { doLayout(); }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { colorStart_ = colorEnd_ = color; }
    // Gradient from the bottom (start) to the top (end).
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return colorStart_; }
    const Color3B& getBackGroundEndColor() const { return colorEnd_; }
    void setBackGroundColorOpacity(uint8_t opacity) { colorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }
    bool clipsChildren() const override { return clippingEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Layout() = default;

private:
    void arrangeInRow();
    void arrangeInColumn();
    void drawGradient(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t alpha);

    Type layoutType_ = Type::ABSOLUTE;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B colorStart_;
    Color3B colorEnd_;
    uint8_t colorOpacity_ = 255;
    bool clippingEnabled_ = false;
    ClippingType clippingType_ = ClippingType::STENCIL;
};

}  // namespace engine
