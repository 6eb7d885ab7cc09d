/*
 * Checks the treatment scene as a whole: what its construction resets and builds, how it handles
 * music, eyes, touches and the lamp, and where character and padlock lie. Global state in Lib is
 * input and output at once, so a test sets it before openTreatment and reads it afterwards. The
 * kind list given to openTreatment fixes the tools and their order, which decides which tool is
 * locked and whether a vacuum joins the row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TreatmentTestSupport.h"
#include "frontend/MainMenu.h"
#include "spine/SkeletonAnimation.h"
#include "treatment/PopupUnlock.h"
#include "ui/Button.h"

using namespace engine;

TEST_F(TreatmentTest, ConstructionResetsTheRunAndTheBuildNamesItsSteps) {
    // Every value set here is a leftover that differs from what a new run needs, so the checks
    // below fail if the construction skips one of the resets.
    Lib::vector_string_name_tool = {"OLD"};
    Lib::set_un_lock = Lib::unlock_tool = Lib::check_enable_sound_bg = Lib::check_done_game = true;
    Lib::check_clear_vector_stage_game = true;
    TeethSpecial::vector_teeth_special.pushBack(TeethSpecial::createTeethSpecial());
    TreatmentTeeth* scene = openTreatment("5,3,11");

    EXPECT_EQ(Lib::id_scene, SceneId::TreatmentTeeth);
    EXPECT_EQ(Lib::index_stage, 1);
    EXPECT_FALSE(Lib::set_un_lock || Lib::unlock_tool || Lib::check_enable_sound_bg || Lib::check_done_game);
    EXPECT_FALSE(Lib::check_clear_vector_stage_game);
    EXPECT_TRUE(TeethSpecial::vector_teeth_special.empty());
    // The words in draw order, the added vacuum last.
    EXPECT_EQ(Lib::vector_string_name_tool, (std::vector<std::string>{"GLUE", "DENTALBRUSH", "TWEEZERS", "VAACUM"}));
    EXPECT_TRUE(scene->isVacuumAdded());
    // Three kinds were asked for and the added vacuum counts as well: 3 + 1 = 4 tools have to be
    // done.
    EXPECT_EQ(scene->getToolTarget(), 4);
    EXPECT_EQ(events(), (std::vector<std::string>{"game_treatment_step_1_start", "game_treatment_start",
                                                  "game_treatment_step1"}));
    EXPECT_EQ(count("screen", R"("name":"TreatmentTeethScene","class":"TreatmentTeethScene")"), 1);
    // The scene starts the track at 0.8; a later start through soundOnBg uses 1.0, as the next
    // test shows.
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_2.mp3","loop":true,"volume":0.8)"), 1);

    // Popups and blocker hidden; the padlock on the first tool only.
    EXPECT_FALSE(scene->getPopupUnlock()->isVisible());
    EXPECT_FALSE(scene->getOpacityBg()->isVisible());
    EXPECT_EQ(scene->getPopupUnlock()->getLocalZOrder(), TreatmentTeeth::z_popup);
    ASSERT_NE(scene->getLockBody(), nullptr);
    EXPECT_EQ(scene->getLockBody()->getParent(), scene->getListTool().at(0));
    EXPECT_EQ(scene->getLockShackle()->getParent(), scene->getLockBody());
    // The clean teeth for all sixteen, the guide cards of every tool (the
    // sprayer and suction too) hidden, a note entry per row tool.
    EXPECT_EQ(scene->getListTeethClean().size(), 16u);
    // Four tools in the row plus the sprayer and suction make six cards, while the note below has
    // entries for the four row tools alone.
    EXPECT_EQ(scene->getListGuide().size(), 6u);
    for (Sprite* card : scene->getListGuide()) EXPECT_FALSE(card->isVisible()) << card->getName();
    ASSERT_EQ(scene->getListNoteEntry().size(), 4u);
    EXPECT_EQ(scene->getListNoteEntry().at(3)->getName(), "tool_vaacum");
    // The vacuum waits at 0.9 W; the others in the columns of a row of five.
    EXPECT_FLOAT_EQ(scene->getListTool().at(3)->getPositionX(), 675);
    EXPECT_FLOAT_EQ(scene->getListTool().at(0)->getPositionX(), 525);
    EXPECT_FLOAT_EQ(scene->getListTool().at(0)->getPositionY(), 330 - 150);
}

TEST_F(TreatmentTest, MusicFromTheMenuStartsAtFullVolumeWhenItNeverStarted) {
    // Has to be off before the scene is built, because the construction decides from it whether to
    // start the music.
    Lib::enable_sound_bg = false;
    TreatmentTeeth* scene = openTreatment("2,3");
    EXPECT_FALSE(scene->isMusicOn());
    EXPECT_FALSE(scene->isVacuumAdded());
    // The first call finds no music started and plays the track from the beginning; after
    // soundOffBg has paused it, the same call only resumes it.
    scene->soundOnBg();
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_2.mp3","loop":true,"volume":1.0)"), 1);
    scene->soundOffBg();
    scene->soundOnBg();
    EXPECT_EQ(count("audio", "\"op\":\"resumeMusic\""), 1);
}

TEST_F(TreatmentTest, AMalformedKindListIsLoggedAndTheKindsAreDrawn) {
    TreatmentTeeth* scene = openTreatment("3,3");
    EXPECT_TRUE(logged("treatment.kinds \"3,3\": kind 3 is named twice; the kinds are drawn"));
    // How many kinds are drawn is left to chance, so only the lower bound is checked. The bad list
    // itself must not stop the scene from opening.
    EXPECT_GE(scene->getProblemKinds().size(), 3u);
}

TEST_F(TreatmentTest, PupilsLookAlongTheLineToTheTouch) {
    TreatmentTeeth* scene = openTreatment("2,3");
    const Vec2 home = scene->getPupilLeftHome();
    const float r = scene->getEyeRangeX();
    const float ry = scene->getEyeRangeY();
    // Asserted first because the expected points below are built from these two ranges, and the
    // last one holds for r = 20 only.
    ASSERT_FLOAT_EQ(r, 20);
    ASSERT_FLOAT_EQ(ry, 2.5f);
    struct Case {
        Vec2 touch;
        Vec2 expected;
    };
    // Off the vertical, the pupil goes the full r along the line, however near the touch is: (-30,
    // -40) is 50 long, so the shift is 20 / 50 of it, (-12, -16). Straight above or below it is
    // ry, 2.5. A touch on the home itself has no direction and counts as above.
    const Case cases[] = {
        {home + Vec2(0, 300), home + Vec2(0, ry)},        // straight above: the vertical range only
        {home + Vec2(0, -5), home + Vec2(0, -ry)},        // straight below
        {home + Vec2(0, 0), home + Vec2(0, ry)},          // on the home itself
        {home + Vec2(100, 0), home + Vec2(r, 0)},         // right
        {home + Vec2(-100, 0), home + Vec2(-r, 0)},       // left, at the same height
        {home + Vec2(0.5f, 0.5f), home + Vec2(r, r) * (1 / std::sqrt(2.0f))},  // very close
        {home + Vec2(-30, -40), home + Vec2(-12, -16)},   // down left
    };
    for (const Case& c : cases) {
        // Called directly, so no touch is pending and the pupil stays where it was put until
        // setPositionForEye brings both back.
        scene->moveForEyesAt(c.touch);
        EXPECT_NEAR(scene->getPupilLeft()->getPositionX(), c.expected.x, 1e-3) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(scene->getPupilLeft()->getPositionY(), c.expected.y, 1e-3) << c.touch.x << "," << c.touch.y;
    }
    scene->setPositionForEye();
    EXPECT_EQ(scene->getPupilLeft()->getPosition(), home);
    EXPECT_EQ(scene->getPupilRight()->getPosition(), scene->getPupilRightHome());
}

TEST_F(TreatmentTest, ATouchOnTheSceneClosesTheMenuMovesTheEyesAndEndsAtHome) {
    TreatmentTeeth* scene = openTreatment("2,3");
    MainMenu* menu = scene->getParts().getMainMenu();
    // Opened beforehand so that the touch has something to close. The point (700, 900) lies beside
    // the tools, so the touch reaches the scene.
    menu->showMenu();
    Director::getInstance()->getInputQueue()->touchDown(1, Vec2(700, 900));
    runFrames(1);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_NE(scene->getPupilLeft()->getPosition(), scene->getPupilLeftHome());
    Director::getInstance()->getInputQueue()->touchUp(1, Vec2(700, 900));
    runFrames(1);
    EXPECT_EQ(scene->getPupilLeft()->getPosition(), scene->getPupilLeftHome());
    // While the blocker shows, the scene hears nothing.
    scene->getOpacityBg()->setVisible(true);
    menu->showMenu();
    tapAt(Vec2(700, 900));
    // The menu staying open proves that the touch never arrived, since a touch on the scene would
    // have closed it.
    EXPECT_TRUE(menu->isOpen());
}

TEST_F(TreatmentTest, CharactersLieWhereTheirPicturesNeed) {
    struct Case {
        int index;
        Vec2 position;
    };
    // Index 0 shows the usual place. Against it character 10 lies 40 lower, 8 lies 23 and 11 lies
    // 12 further left.
    const Case cases[] = {{0, {375, 316}}, {10, {375, 276}}, {8, {352, 316}}, {11, {363, 316}}};
    for (const Case& c : cases) {
        // Read while the scene is built, so it must be set before openTreatment, and a new scene
        // is needed for each character.
        Lib::index_of_char = c.index;
        TreatmentTeeth* scene = openTreatment("2,3");
        EXPECT_EQ(scene->getCharacter()->getPosition(), c.position) << LIST_CHARACTER[c.index];
    }
    EXPECT_EQ(TreatmentTeeth::indexOfTeeth("tu2"), 9);
    // An unknown name gives 0, not a negative index.
    EXPECT_EQ(TreatmentTeeth::indexOfTeeth("xx"), 0);
}

TEST_F(TreatmentTest, TheLampSwitchesOnEachReleaseWithItsSound) {
    TreatmentTeeth* scene = openTreatment("2,3");
    ASSERT_TRUE(scene->getLampLight()->isVisible());
    tapAt(scene->getLampButton()->getPosition());
    EXPECT_FALSE(scene->getLampLight()->isVisible());
    tapAt(scene->getLampButton()->getPosition());
    EXPECT_TRUE(scene->getLampLight()->isVisible());
    EXPECT_EQ(count("audio", R"("op":"playEffect","file":"sounds/lamp_on.mp3")"), 2);
    Lib::enable_sound = false;
    // With sound switched off the light must still change; only the effect is left out, so the
    // count stays at 2.
    scene->actionLamp();
    EXPECT_FALSE(scene->getLampLight()->isVisible());
    EXPECT_EQ(count("audio", "lamp_on.mp3"), 2);
}

TEST_F(TreatmentTest, ThePadlockSitsOnTheLowerEdgeOrHigherOnThreeTools) {
    struct Case {
        const char* kinds;
        float y;  // in the tool's own units
    };
    // Padlock 70 high; dryer 300, deflator 768 and vacuum 360 high.
    const Case cases[] = {{"3,2", 35}, {"9,3", 300 * 0.8553f}, {"8,2", 768 * 0.8058f}, {"20,2", 360 * 0.8284f}};
    for (const Case& c : cases) {
        TreatmentTeeth* scene = openTreatment(c.kinds);
        Sprite* tool = scene->getListTool().at(0);
        ASSERT_EQ(scene->getLockBody()->getParent(), tool) << c.kinds;
        EXPECT_FLOAT_EQ(scene->getLockBody()->getPositionY(), c.y) << c.kinds;
        EXPECT_FLOAT_EQ(scene->getLockBody()->getPositionX(), tool->getContentSize().width / 2) << c.kinds;
        EXPECT_EQ(scene->getLockShackle()->getLocalZOrder(), -1);
        // Measured in the padlock body's own units, 60 wide and 70 high, which gives (46.8, 60.9).
        // The shackle is a child of the body and moves with it.
        EXPECT_EQ(scene->getLockShackle()->getPosition(), Vec2(60 * 0.78f, 70 * 0.87f));
        // Only the first tool carries it.
        for (size_t i = 1; i < scene->getListTool().size(); ++i)
            for (Node* child : scene->getListTool().at(i)->getChildren())
                EXPECT_NE(child->getContentSize(), Size(60, 70)) << c.kinds << " " << i;
    }
}
