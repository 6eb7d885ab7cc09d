/*
 * Checks which touches a popup's shade keeps from the scene behind it. The fixture counts touches
 * on two sides, those the shade claims and those that reach the scene's own listener, so each tap
 * must show up in exactly one of the counters. Visibility is varied on the popup and on the node
 * holding it, because the shade has to respect both.
 */
#include "services/PopupShade.h"

#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Layer.h"
#include "core/scene/Sprite.h"
#include "tests/support/FrontendTest.h"

using namespace engine;

namespace {

// A scene whose own listener sees whatever no shade claims, with a popup in
// a holder node, so the popup's and its ancestors' visibility can be set
// apart.
class PopupShadeTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        writePicture(PopupShade::kPicture, 64, 64);
        Scene* scene = stage(Layer::create());
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            ++scene_touches;
            return true;
        };
        // This listener belongs to the scene, behind the popup. It is asked after the shade and
        // sees only the touches the shade left alone.
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        holder = Node::create();
        scene->addChild(holder);
        popup = Layer::create();
        holder->addChild(popup);
        shade = PopupShade::addTo(popup, [this] { ++claims; });
        runFrames(1);
    }

    static void tapAt(const Vec2& point) {
        Director::getInstance()->getInputQueue()->touchDown(1, point);
        runFrames(1);
        Director::getInstance()->getInputQueue()->touchUp(1, point);
        runFrames(1);
    }

    Node* holder = nullptr;
    Layer* popup = nullptr;
    Sprite* shade = nullptr;
    int scene_touches = 0;
    int claims = 0;
};

TEST_F(PopupShadeTest, CoversTheWindowAndClaimsOnlyWhileThePopupIsOnScreen) {
    // The picture is only 64 by 64, so the shade must have been stretched to the window.
    EXPECT_EQ(shade->getBoundingBox().size, Size(750, 1334));
    struct Case {
        const char* what;
        bool popupVisible;
        bool holderVisible;
        bool claimed;
    };
    const Case cases[] = {
        {"shown popup", true, true, true},
        {"hidden popup", false, true, false},
        {"shown popup under a hidden node", true, false, false},
    };
    for (const Case& c : cases) {
        popup->setVisible(c.popupVisible);
        holder->setVisible(c.holderVisible);
        // Both counters run on through the cases, so each case compares with the values from just
        // before its tap.
        const int claimsBefore = claims;
        const int sceneBefore = scene_touches;
        // A point close to the window's edge, far outside the 64 by 64 picture at its own size.
        tapAt(Vec2(10, 1300));
        EXPECT_EQ(claims - claimsBefore, c.claimed ? 1 : 0) << c.what;
        EXPECT_EQ(scene_touches - sceneBefore, c.claimed ? 0 : 1) << c.what;
    }
}

// A node of a shown popup claims only the touches that begin inside it.
TEST_F(PopupShadeTest, AClaimingNodeLetsTouchesOutsideItThrough) {
    // Takes the fixture's shade out of play; shown, it would claim both taps.
    popup->setVisible(false);
    Layer* panel = Layer::create();
    holder->addChild(panel);
    Sprite* line = Sprite::create(PopupShade::kPicture);
    // The sprite covers x 343 to 407 and y 635 to 699. The first tap hits its centre, the second
    // at y 100 passes well below it.
    line->setPosition(375, 667);
    panel->addChild(line);
    int lineClaims = 0;
    PopupShade::claimTouches(line, panel, [&lineClaims] { ++lineClaims; });
    tapAt(Vec2(375, 667));
    tapAt(Vec2(375, 100));
    EXPECT_EQ(lineClaims, 1);
    EXPECT_EQ(scene_touches, 1);
}

}  // namespace
