/*
 * Checks what layouts draw and where boxes put their children. CallRenderer replaces real drawing
 * with a list of strings, so a test can compare both the calls and their order after a visit. The
 * box test needs no renderer: it reads child positions before and after forceDoLayout.
 */
#include "ui/HBox.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"
#include "UiFixture.h"
#include "ui/VBox.h"
#include "core/scene/Renderer.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Names every call in order; solid rects by their colour.
class CallRenderer : public Renderer {
public:
    void drawQuad(Texture2D*, const Quad&, const AffineTransform&, const BlendFunc&, float) override {
        calls.push_back("quad");
    }
    void drawTriangles(Texture2D*, const QuadVertex* v, size_t n, const AffineTransform&, const BlendFunc&,
                       float) override {
        // The alpha of the first vertex stands for the whole gradient, enough to see whether
        // opacity was applied.
        calls.push_back("triangles " + std::to_string(n) + " from alpha " + std::to_string(v[0].color.a));
    }
    void drawSolidRect(const Rect& r, const Color4B& c, const AffineTransform&, const BlendFunc&, float) override {
        calls.push_back("rect " + std::to_string(static_cast<int>(r.size.width)) + " " + std::to_string(c.r) + "," +
                        std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a));
    }
    void beginClipStencil(float threshold, bool inverted, float) override {
        // A threshold of 1 or more is recorded as "whole", a lower one as "alpha".
        calls.push_back(std::string("stencil ") + (threshold >= 1 ? "whole" : "alpha") + (inverted ? " inverted" : ""));
    }
    void beginClipContent(float) override { calls.push_back("content"); }
    void endClip(float) override { calls.push_back("end"); }
    Calls calls;
};

using LayoutFixture = UiFixture;

TEST_F(LayoutFixture, BackgroundColourIsDrawnWithItsOpacityTimesTheLayouts) {
    Layout* page = Layout::create();
    page->setContentSize(Size(600, 300));
    CallRenderer renderer;
    page->visit(renderer, AffineTransform::IDENTITY);
    // Without a background colour type the layout draws nothing, even though it has a size.
    EXPECT_TRUE(renderer.calls.empty());
    page->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    page->setBackGroundColor(Color3B(255, 0, 0));
    page->setBackGroundColorOpacity(200);
    page->setOpacity(128);
    page->visit(renderer, AffineTransform::IDENTITY);
    page->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    page->visit(renderer, AffineTransform::IDENTITY);
    // Both opacities multiply: 200 * 128 / 255 is about 100.4, cut to 100. The list holds both
    // visits, as it is not cleared between them; the gradient's 6 vertices make two triangles.
    EXPECT_EQ((Calls{"rect 600 255,0,0,100", "triangles 6 from alpha 100"}), renderer.calls);
}

TEST_F(LayoutFixture, AClippingLayoutDrawsItsSubtreeInsideItsRectangle) {
    ScrollView* view = ScrollView::create();  // clips from the start
    view->setContentSize(Size(200, 100));
    view->addChild(Sprite::create());
    CallRenderer renderer;
    view->visit(renderer, AffineTransform::IDENTITY);
    // The order is the point: the rectangle of the view's size goes into the stencil before
    // "content" begins, and the child's quad must come before "end" to be clipped.
    EXPECT_EQ((Calls{"stencil whole", "rect 200 255,255,255,255", "content", "quad", "end"}), renderer.calls);
    renderer.calls.clear();
    view->setClippingEnabled(false);
    view->visit(renderer, AffineTransform::IDENTITY);
    // With clipping off only the child is left, so the white rectangle was stencil shape and not a
    // background.
    EXPECT_EQ((Calls{"quad"}), renderer.calls);
}

// Boxes leave hand-placed children alone until asked to lay them out.
TEST_F(LayoutFixture, BoxesArrangeTheirWidgetsOnlyWhenAsked) {
    HBox* row = HBox::create(Size(400, 300));
    VBox* column = VBox::create(Size(400, 300));
    // The casts give the braced list one element type; HBox* and VBox* together would not compile.
    for (Layout* box : {static_cast<Layout*>(row), static_cast<Layout*>(column)}) {
        for (float w : {100.0f, 50.0f}) {
            Widget* child = Widget::create();
            child->setContentSize(Size(w, w));
            box->addChild(child);
        }
        box->addChild(Sprite::create());  // not a widget: not arranged
        // The second child is checked because it would have to move in either direction of layout.
        EXPECT_EQ(Vec2::ZERO, box->getChildren().at(1)->getPosition());
        box->forceDoLayout();
    }
    // Positions are the centres of the widgets, measured from the bottom left. In the row both
    // touch the top: 300 - 50 = 250 and 300 - 25 = 275, with the second at x = 100 + 25.
    EXPECT_EQ(Vec2(50, 250), row->getChildren().at(0)->getPosition());
    EXPECT_EQ(Vec2(125, 275), row->getChildren().at(1)->getPosition());
    EXPECT_EQ(Vec2(50, 250), column->getChildren().at(0)->getPosition());
    // The column stacks downwards from the left edge: x is 50 / 2 = 25, and y is 300 - 100 - 25 =
    // 175.
    EXPECT_EQ(Vec2(25, 175), column->getChildren().at(1)->getPosition());
    EXPECT_EQ(Vec2::ZERO, column->getChildren().at(2)->getPosition());
    EXPECT_EQ("HBox", row->getClassName());
}

}  // namespace
