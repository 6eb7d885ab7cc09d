/*
 * Builds faces on the fixture's bare layer and compares their nodes with the character and tooth
 * tables. The character comes from Lib::index_of_char, so each test that depends on it sets it
 * before build(); the teeth and the touch listener are added after build(), since they rely on the
 * mouth and the eyes. The last test sends touches through the director's input queue and runs a
 * frame after each one before it looks at the eyes.
 */
#include "stage/StageFace.h"

#include "StageFrameTestSupport.h"
#include "core/scene/Sprite.h"
#include "frontend/MainMenu.h"
#include "spine/SkeletonAnimation.h"

using namespace engine;

namespace {

class StageFaceTest : public StageFrameTest {
protected:
    // Gives the child's index in the layer's list, which settles the drawing order of nodes that
    // share a z value; -1 when the node is not a direct child.
    int orderOf(Node* child) const {
        const auto& children = layer->getChildren();
        for (size_t i = 0; i < children.size(); ++i)
            if (children.at(i) == child) return static_cast<int>(i);
        return -1;
    }
};

// Turns a character's name into its place in LIST_CHARACTER, so the tables below can name
// characters rather than rely on their order. An unknown name gives -1.
int indexOf(const std::string& name) {
    for (size_t i = 0; i < LIST_CHARACTER.size(); ++i)
        if (LIST_CHARACTER[i] == name) return static_cast<int>(i);
    return -1;
}

TEST_F(StageFaceTest, BodyStandsWhereTheSceneTablePutsEachCharacterAtTheScale) {
    // Scale and window size are set before any face is built, because the expected positions hold
    // for these values: HENRY's x of 750 is half of the 1500 width.
    Lib::scale_of_sprite = 2;
    Lib::window_object = Size(1500, 2668);
    struct Place {
        SceneId scene;
        const char* character;
        Vec2 expected;
    };
    // Each character has its own offset, and the scene shifts it further. JAMES keeps x 704, 46
    // left of the middle, but stands at 600 in one scene and 500 in another; PRINCESS rises from
    // 552 to 632 in the x-ray scene.
    const Place places[] = {
        {SceneId::BrushTeeth, "HENRY", {750, 600}},      {SceneId::BrushTeeth, "JAMES", {704, 600}},
        {SceneId::BrushTeeth, "SANTA", {726, 500}},      {SceneId::BrushTeeth, "PRINCESS", {750, 552}},
        {SceneId::XRayBandTeeth, "PRINCESS", {750, 632}}, {SceneId::FinalBandTeeth, "PRINCESS", {750, 552}},
        {SceneId::PaintTeeth, "JAMES", {704, 500}},      {SceneId::SnapshotTeeth, "SANTA", {726, 368}},
    };
    for (const Place& place : places) {
        Lib::index_of_char = indexOf(place.character);
        StageFace face;
        face.build(layer, place.scene);
        EXPECT_EQ(face.getBody()->getPosition(), place.expected) << place.character << " " << toInt(place.scene);
        EXPECT_EQ(face.getBody()->getScale(), 2);
        EXPECT_EQ(face.getBody()->getLocalZOrder(), 10);
    }
}

TEST_F(StageFaceTest, EyesMouthTongueAndSideTeethSitOnTheBodyWithTheFaceLadder) {
    Lib::index_of_char = 0;
    StageFace face;
    face.build(layer, SceneId::BrushTeeth);
    const Vec2 body = face.getBody()->getPosition();
    EXPECT_EQ(face.getLeftEyeWhite()->getPosition(), body + LIST_CHAR_LEFT_EYE_POS[0]);
    EXPECT_EQ(face.getRightEyeWhite()->getPosition(), body + LIST_CHAR_RIGHT_EYE_POS[0]);
    EXPECT_FLOAT_EQ(face.getRightEyeWhite()->getRotation(), static_cast<float>(LIST_CHAR_RIGHT_EYE_ROTATION[0]));
    // The rest point of an eye is the position of its white, which is where the ball returns after
    // a touch.
    EXPECT_EQ(face.getLeftEyeRest(), face.getLeftEyeWhite()->getPosition());
    EXPECT_EQ(face.getLeftEyeBall()->getLocalZOrder(), 5);
    // The balls come after both whites, so they draw above them.
    EXPECT_GT(orderOf(face.getLeftEyeBall()), orderOf(face.getRightEyeWhite()));

    // Pupil at the centre, then the two highlights.
    const auto& ball = face.getLeftEyeBall()->getChildren();
    // The count is asserted first, because the lines below index the children and rely on their
    // order.
    ASSERT_EQ(ball.size(), 3u);
    // The fixture writes the first character's eye picture as 56 x 56, so its centre is (28, 28);
    // the highlight offsets count from there too.
    EXPECT_EQ(ball.at(0)->getPosition(), Vec2(28, 28));
    EXPECT_FLOAT_EQ(ball.at(0)->getScale(), static_cast<float>(LIST_CHAR_PUPIL_SCALE[0]));
    EXPECT_EQ(ball.at(1)->getPosition(), Vec2(28, 28) + LIST_CHAR_EYE_LIGHT1_OFFSET[0]);
    EXPECT_EQ(ball.at(2)->getPosition(), Vec2(28, 28) + LIST_CHAR_EYE_LIGHT2_OFFSET[0]);

    const Vec2 mouth = face.getMouth()->getPosition();
    // Only the height is expected relative to the body; x is given outright as 375. Tongue and
    // side teeth are then measured from the mouth.
    EXPECT_EQ(mouth, Vec2(375, body.y + static_cast<float>(LIST_CHAR_MOUTH_OFFSET_Y[0])));
    EXPECT_EQ(face.getTongue()->getPosition(), Vec2(mouth.x, mouth.y - 74));
    EXPECT_EQ(face.getTongue()->getLocalZOrder(), 25);
    EXPECT_EQ(face.getSideTeeth()[3]->getPosition(), Vec2(mouth.x + 205, mouth.y - 69));
    EXPECT_EQ(face.getSideTeeth()[0]->getLocalZOrder(), 35);
}

TEST_F(StageFaceTest, OnlyTheBracedArchIsCrookedWithItsSwappedPictures) {
    struct Tooth {
        BracedArch braced;
        int tooth;
        bool crooked;
        const char* picture;  // nullptr: the scene's picture
        float scale;
        bool mirrored;
    };
    // Teeth 0 to 7 form the lower arch and 8 to 15 the upper one: tooth 9 stays straight when the
    // lower arch is braced, and tooth 6 when the upper one is. A crooked tooth need not change its
    // picture, as tooth 0 shows, and td4.png is scaled to 0.8 for teeth 1 and 6 but not for tooth
    // 3.
    const Tooth teeth[] = {
        {BracedArch::None, 1, false, nullptr, 1, false},
        {BracedArch::Lower, 1, true, "images/partchar/td4.png", 0.8f, false},
        {BracedArch::Lower, 3, true, "images/partchar/td4.png", 1, false},
        {BracedArch::Lower, 0, true, nullptr, 1, false},
        {BracedArch::Lower, 9, false, nullptr, 1, false},
        {BracedArch::Upper, 6, false, nullptr, 1, false},
        {BracedArch::Upper, 14, true, "images/partchar/tu2.png", 1, true},
        {BracedArch::Upper, 12, true, "images/partchar/tu5.png", 1, false},
        {BracedArch::Both, 6, true, "images/partchar/td4.png", 0.8f, false},
        {BracedArch::Both, 11, true, "images/partchar/tu5.png", 1, false},
    };
    Lib::scale_of_sprite = 1;
    for (const Tooth& t : teeth) {
        // A new face per row starts with an empty tooth list, so addArch must leave exactly 16 in
        // it.
        StageFace face;
        face.build(layer, SceneId::GlueBandTeeth);
        // The "scene/" prefix tells a picture supplied by the caller from one swapped in for a
        // crooked tooth.
        face.addArch(layer, t.braced, [](int k) { return "scene/" + LIST_TOOTH_NAME[static_cast<size_t>(k)]; });
        ASSERT_EQ(face.getArchTeeth().size(), 16u);
        Sprite* tooth = face.getArchTeeth().at(static_cast<size_t>(t.tooth));
        const size_t k = static_cast<size_t>(t.tooth);
        const Vec2 mouth = face.getMouth()->getPosition();
        const std::string at = std::to_string(static_cast<int>(t.braced)) + "/" + std::to_string(t.tooth);
        const std::string picture = t.picture ? t.picture : "scene/" + LIST_TOOTH_NAME[k];
        EXPECT_EQ(tooth->getResourceName(), picture) << at;
        EXPECT_FLOAT_EQ(tooth->getScale(), t.scale) << at;
        EXPECT_EQ(tooth->isFlippedX(), t.mirrored) << at;
        // Position, rotation and z order switch tables together, so a tooth is either wholly
        // straight or wholly crooked.
        if (t.crooked) {
            EXPECT_EQ(tooth->getPosition(), mouth + LIST_TOOTH_POS_BAND[k]) << at;
            EXPECT_FLOAT_EQ(tooth->getRotation(), static_cast<float>(LIST_TOOTH_ROTATION_BAND[k])) << at;
            EXPECT_EQ(tooth->getLocalZOrder(), LIST_TOOTH_ZORDER_BAND[k]) << at;
        } else {
            EXPECT_EQ(tooth->getPosition(), mouth + LIST_TOOTH_POS_MOUTH[k]) << at;
            EXPECT_EQ(tooth->getRotation(), 0) << at;
            EXPECT_EQ(tooth->getLocalZOrder(), LIST_TOOTH_ZORDER[k]) << at;
        }
    }
    EXPECT_EQ(StageFace::bracedArchOf(0), BracedArch::Lower);
    EXPECT_EQ(StageFace::bracedArchOf(1), BracedArch::Upper);
    EXPECT_EQ(StageFace::bracedArchOf(2), BracedArch::Both);
}

TEST_F(StageFaceTest, ATouchFoldsTheOpenMenuTheEyesFollowItAndGoBackWhenItEnds) {
    MainMenu* menu = MainMenu::create();
    layer->addChild(menu, 450);
    StageFace face;
    face.build(layer, SceneId::BrushTeeth);
    face.listenToTouches(layer, menu);
    menu->showMenu();
    runSeconds(1);
    // Asserted before the touch, so that finding the menu closed afterwards proves that the touch
    // folded it.
    ASSERT_TRUE(menu->isOpen());

    const Vec2 left = face.getLeftEyeRest();
    // Far below and right of both eyes, clear of the menu in the top-left corner.
    const Vec2 finger(left.x + 300, left.y - 400);
    Director::getInstance()->getInputQueue()->touchDown(1, finger);
    runFrames(1);
    EXPECT_FALSE(menu->isOpen());
    // The finger is 300 right and 400 below, a distance of 500, so a range of 20 moves the ball by
    // 20 * 300 / 500 = 12 and 20 * 400 / 500 = 16.
    EXPECT_NEAR(face.getLeftEyeBall()->getPositionX(), left.x + 12, 1e-3);
    EXPECT_NEAR(face.getLeftEyeBall()->getPositionY(), left.y - 16, 1e-3);

    Director::getInstance()->getInputQueue()->touchMove(1, Vec2(left.x, left.y + 500));
    runFrames(1);
    // Straight above the rest point the small vertical range of 2.5 applies instead of the full
    // circle.
    EXPECT_EQ(face.getLeftEyeBall()->getPosition(), Vec2(left.x, left.y + 2.5f));

    Director::getInstance()->getInputQueue()->touchUp(1, finger);
    runFrames(1);
    // The touch ends at the lower right, yet the ball is exactly at rest: the place of release has
    // no effect.
    EXPECT_EQ(face.getLeftEyeBall()->getPosition(), left);
    EXPECT_EQ(face.getRightEyeBall()->getPosition(), face.getRightEyeRest());
}

}  // namespace
