// The node tree of a scene file: every kind of node with its properties,
// nesting, and lookups by name and tag.
#include "SceneFileFixture.h"

#include "csb/CSLoader.h"
#include "base/Log.h"
#include "core/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace engine {
namespace {

// The scene the three tests build and read their expected numbers from. Positions are relative to
// the parent node. The two holders under teeth carry a tag and no name, so a lookup by name cannot
// reach them, while clawAxis has both.
const char* const kTree = R"({
  "version": 1,
  "root": { "type": "Node", "name": "Scene", "size": [750, 1334], "children": [
    { "type": "Sprite", "name": "bg", "picture": "pics/bg.png", "position": [375, 667], "z": -1 },
    { "type": "Panel", "name": "Panel", "size": [700, 1200], "position": [25, 40],
      "backgroundColor": [10, 20, 30], "backgroundOpacity": 128, "clipping": true, "children": [
      { "type": "Sprite", "name": "bottle", "picture": "pics/bottle.png", "position": [555, 999],
        "anchor": [0.5, 0], "scale": [1.5, 2], "rotation": 30, "opacity": 200, "z": 3, "children": [
        { "type": "Sprite", "name": "lid", "picture": "pics/lid.png", "position": [99, 195] } ] },
      { "type": "Button", "name": "btnBack", "normal": "pics/back.png", "pressed": "pics/back_on.png",
        "pressedZoom": true, "position": [60, 1140], "visible": false },
      { "type": "Sprite", "name": "teeth", "picture": "pics/tooth.png", "position": [350, 450], "children": [
        { "type": "Sprite", "tag": 105, "picture": "pics/holder.png", "position": [130, 380] },
        { "type": "Sprite", "tag": 106, "picture": "pics/holder.png", "position": [370, 380] } ] },
      { "type": "TextBMFont", "name": "score", "font": "fonts/none.fnt", "text": "0", "position": [500, 850] },
      { "type": "Text", "name": "caption", "text": "Hello", "fontSize": 24, "align": "center", "color": [255, 0, 0] },
      { "type": "ImageView", "name": "rope", "picture": "pics/rope.png", "scale9": true, "size": [5, 140],
        "anchor": [0.5, 1], "position": [30, 120], "children": [
        { "type": "Panel", "name": "clawAxis", "tag": 100, "size": [70, 70], "anchor": [0.5, 0.5] } ] }
    ] }
  ] }
})";

class NodeTree : public SceneFileFixture {
protected:
    // Runs before each test, ahead of the scene being loaded, since sprites, buttons and image
    // views take pictures by these names. The base SetUp goes first because it prepares the
    // running scene the fixture stands on.
    void SetUp() override {
        SceneFileFixture::SetUp();
        picture("pics/bg.png", 750, 1334);
        picture("pics/bottle.png", 200, 230);
        picture("pics/lid.png", 140, 60);
        picture("pics/back.png", 100, 100);
        picture("pics/back_on.png", 100, 100);
        picture("pics/tooth.png", 500, 500);
        picture("pics/holder.png", 86, 86);
        // Differs from the 5 x 140 the scene gives the rope, so the size check below can tell a
        // stretched view from one left at its picture's size.
        picture("pics/rope.png", 8, 64);
    }
};

TEST_F(NodeTree, EveryKindIsBuiltWithItsPropertiesAndNesting) {
    Node* root = CSLoader::createNode(writeScene("tree.csb", kTree));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Scene");
    EXPECT_EQ(root->getContentSize(), Size(750, 1334));
    ASSERT_EQ(root->getChildrenCount(), 2u);

    auto* bg = root->getChildByName<Sprite>("bg");
    // Checks the kind as well as the presence of the child, and stops the test before bg is
    // dereferenced.
    ASSERT_NE(dynamic_cast<Sprite*>(root->getChildByName("bg")), nullptr);
    EXPECT_EQ(bg->getResourceName(), "pics/bg.png");
    EXPECT_EQ(bg->getContentSize(), Size(750, 1334)) << "a sprite's size is its picture's";
    EXPECT_EQ(bg->getLocalZOrder(), -1);

    // A "Panel" in the file becomes a Layout. The cast gives null both for a missing child and for
    // one of another kind, so the assertion below covers both.
    auto* panel = dynamic_cast<Layout*>(root->getChildByName("Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(700, 1200));
    EXPECT_EQ(panel->getPosition(), Vec2(25, 40));
    // The file names only a colour, not a fill type: giving backgroundColor is what makes the fill
    // solid. The clawAxis panel, which has no colour, is checked for NONE at the end of this test.
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);
    EXPECT_TRUE(panel->isClippingEnabled());

    auto* bottle = dynamic_cast<Sprite*>(panel->getChildByName("bottle"));
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->getPosition(), Vec2(555, 999));
    EXPECT_EQ(bottle->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(bottle->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(bottle->getScaleY(), 2);
    EXPECT_FLOAT_EQ(bottle->getRotation(), 30);
    EXPECT_EQ(bottle->getOpacity(), 200);
    EXPECT_EQ(bottle->getLocalZOrder(), 3);
    Node* lid = bottle->getChildByName("lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->getPosition(), Vec2(99, 195));
    // The lid states no opacity, so the 200 comes from the bottle. The Panel's backgroundOpacity
    // of 128 stays with its background; if it cascaded too, the lid would show about 200 * 128 /
    // 255 = 100.
    EXPECT_EQ(lid->getDisplayedOpacity(), 200) << "loaded nodes cascade their opacity";

    auto* back = dynamic_cast<Button*>(panel->getChildByName("btnBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getNormalTextureName(), "pics/back.png");
    EXPECT_EQ(back->getPressedTextureName(), "pics/back_on.png");
    EXPECT_TRUE(back->isPressedActionEnabled());
    EXPECT_FALSE(back->isVisible());
    // The file gives the button no size, so it takes that of its pictures. Both are 100 x 100, so
    // this does not tell which of the two decides.
    EXPECT_EQ(back->getContentSize(), Size(100, 100));

    auto* score = dynamic_cast<TextBMFont*>(panel->getChildByName("score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "0");
    // SetUp makes pictures but no such font, and the label must still be built and keep both its
    // text and its font name.
    EXPECT_EQ(score->getFntFile(), "fonts/none.fnt");

    auto* caption = dynamic_cast<Text*>(panel->getChildByName("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Hello");
    EXPECT_FLOAT_EQ(caption->getFontSize(), 24);
    EXPECT_EQ(caption->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(caption->getColor(), Color3B(255, 0, 0));

    auto* rope = dynamic_cast<ImageView*>(panel->getChildByName("rope"));
    ASSERT_NE(rope, nullptr);
    EXPECT_TRUE(rope->isScale9Enabled());
    EXPECT_EQ(rope->getContentSize(), Size(5, 140)) << "a sized image view is stretched to its size";
    // A later resize must hold as well: the rope grows from 140 to 300 high and does not fall back
    // to the 8 x 64 of its picture.
    rope->setContentSize(Size(5, 300));
    EXPECT_EQ(rope->getContentSize(), Size(5, 300));
    auto* claw = dynamic_cast<Layout*>(rope->getChildByName("clawAxis"));
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->getTag(), 100);
    EXPECT_EQ(claw->getBackGroundColorType(), Layout::BackGroundColorType::NONE);
}

TEST_F(NodeTree, LookupsByNameAndTagReachNestedNodes) {
    Node* root = CSLoader::createNode(writeScene("tree.csb", kTree));
    ASSERT_NE(root, nullptr);
    // teeth sits two levels down, Scene > Panel > teeth, so a search of the root's direct children
    // would miss it.
    Node* teeth = root->findChildByNameRecursive("teeth");
    ASSERT_NE(teeth, nullptr);
    for (int tag : {105, 106}) {
        Node* holder = teeth->getChildByTag(tag);
        // The tag is streamed so that a failure tells which pass of the loop it came from.
        ASSERT_NE(holder, nullptr) << tag;
        EXPECT_EQ(holder->getContentSize(), Size(86, 86));
    }
    EXPECT_EQ(teeth->getChildByTag(107), nullptr);
    // Both holders use the same picture and have the same size, so only the position proves that
    // tag 105 gave the first one and not its sibling.
    EXPECT_EQ(teeth->getChildByTag(105)->getPosition(), Vec2(130, 380));

    EXPECT_NE(CSLoader::findNode<Layout>(root, "clawAxis"), nullptr) << "three levels down";
    // Created after the lookup that succeeds, so the messages checked below belong to the two
    // failing ones.
    LogCapture logs;
    EXPECT_EQ(CSLoader::findNode(root, "doctorSA"), nullptr);
    EXPECT_TRUE(logs.contains("no node named doctorSA under Scene"));
    // The name exists but the kind is wrong: the typed lookup answers null, as for a missing node,
    // and the log tells the two cases apart by naming the real kind.
    EXPECT_EQ(CSLoader::findNode<Button>(root, "bottle"), nullptr) << "a sprite is not a button";
    EXPECT_TRUE(logs.contains("node bottle is a Sprite"));
}

TEST_F(NodeTree, ALoadedTreeCanBePutOnStageAndFoundFromTheLayer) {
    Node* root = CSLoader::createNode(writeScene("tree.csb", kTree));
    ASSERT_NE(root, nullptr);
    // Centres the 750 x 1334 scene on (375, 667), which puts its lower left corner at 375 - 750 /
    // 2 = 0 and 667 - 1334 / 2 = 0 in the layer. The world position below counts on that.
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(375, 667);
    layer->addChild(root, 1, "mainLayer");
    frames(1);
    Node* bottle = layer->findChildByNameRecursive("bottle");
    ASSERT_NE(bottle, nullptr);
    EXPECT_TRUE(bottle->isRunning());
    // Panel at (25, 40), bottle anchored at its bottom centre at (555, 999).
    Vec2 world = bottle->convertToWorldSpaceAR(Vec2::ZERO);
    // 0 + 25 + 555 = 580, and 0 + 40 + 999 = 1039 for y. The bottle's own scale and rotation turn
    // about its anchor, the very point converted, so they do not shift the result.
    EXPECT_FLOAT_EQ(world.x, 580);
    EXPECT_FLOAT_EQ(world.y, 1039);
}

}  // namespace
}  // namespace engine
