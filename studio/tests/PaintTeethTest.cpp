/*
 * Drives the tooth painting scene through simulated touches and elapsed time, then checks the
 * sprites, the records in TeethPaint::vector_teeth_paint and the traced audio, analytics, scene
 * and store events. Each test calls start() first, or after seeding the lists the scene builds
 * from, and then mostly works through stroke(), which turns wanted tip positions into finger
 * positions. Because stroke() reckons from a tool's home, tests let about a second pass before
 * they grab the same tool again.
 */
#include "studio/PaintTeeth.h"

#include "core/scene/Scene.h"
#include "pieces/PopupColorBottle.h"
#include "pieces/PopupSticker.h"
#include "pieces/TeethPaint.h"
#include "pieces/TeethSpecial.h"
#include "studio/SnapshotTeeth.h"
#include "studio/tests/StudioTest.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class PaintTeethTest : public StudioTest {
protected:
    void start() {
        Director::getInstance()->runWithScene(PaintTeeth::createScene());
        runFrames(1);
        scene = runningLayer<PaintTeeth>();
        // A fatal assertion in a helper leaves only the helper, so a test goes on after a failure
        // here and would then use a null scene.
        ASSERT_NE(scene, nullptr);
    }

    // Grabs the tool and moves it so its tip lands on each point in turn, then lets go.
    void stroke(const DecorationTool& tool, const std::vector<Vec2>& tipPoints, bool lift = true) {
        Sprite* sprite = tool.getSprite();
        const Vec2 grip = sprite->getPosition() + Vec2(0, 60);
        // The tip's offset from the sprite's position is measured live, so the helper works for a
        // tool of any shape.
        const Vec2 tipOffset = tool.getTip()->convertToWorldSpaceAR(Vec2::ZERO) - sprite->getPosition();
        down(grip);
        // The finger moves by the distance the tool has to travel from home. With home (100, 100),
        // tip offset (0, 50) and a tooth at (300, 400), that is (200, 250): the sprite reaches
        // (300, 350) and its tip (300, 400). It holds only if the tool was at home when grabbed.
        for (const Vec2& tip : tipPoints) moveTo(grip + (tip - tipOffset - tool.getHome()));
        // With lift false the finger stays down, so a test can look at the tool in mid-stroke and
        // sends its own up().
        if (lift) up(grip);
    }
    std::vector<Vec2> teethCentres() const {
        std::vector<Vec2> centres;
        // Kept in the order of getTeeth(), so index k here is tooth k in the other checks.
        for (TeethForPaint* tooth : scene->getTeeth()) centres.push_back(tooth->getPosition());
        return centres;
    }

    PaintTeeth* scene = nullptr;
};

TEST_F(PaintTeethTest, BuildsFromTheReplacedTeethWithOneFreshRecordPerTooth) {
    TeethSpecial* tinted = TeethSpecial::createTeethSpecial();
    tinted->index_teeth = 3;
    // A fractional channel, to show that the scene cuts it to a whole number: 10.7 becomes 10 in
    // both the record and the tint.
    tinted->red = 10.7f;
    tinted->green = 20;
    tinted->blue = 30;
    tinted->string_sticker = "heart";
    tinted->scale_sticker = 0.5f;
    TeethSpecial* patterned = TeethSpecial::createTeethSpecial();
    patterned->index_teeth = 9;
    // Marks the name below as a treatment style rather than a sticker, so tooth 9 must show the
    // zebra picture and stay unclean.
    patterned->is_teeth_clean = false;
    patterned->string_sticker = "zebra";
    TeethSpecial::vector_teeth_special.pushBack(tinted);
    TeethSpecial::vector_teeth_special.pushBack(patterned);
    TeethPaint::vector_teeth_paint.pushBack(TeethPaint::createTeethPaint());  // left by an earlier run
    start();

    EXPECT_EQ(Lib::id_scene, SceneId::PaintTeeth);
    EXPECT_FALSE(Lib::check_enable_sound_bg);
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_2.mp3","loop":true,"volume":0.8)"), 1);
    EXPECT_EQ(count("screen", "PaintTeeth_Scene"), 1);
    // Sixteen and not seventeen: the record pushed before the start has been dropped.
    ASSERT_EQ(TeethPaint::vector_teeth_paint.size(), 16u);
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(TeethPaint::vector_teeth_paint.at(k)->index_teeth, static_cast<int>(k));
    const TeethPaint* three = TeethPaint::vector_teeth_paint.at(3);
    EXPECT_EQ(three->red, 10);
    EXPECT_EQ(three->string_sticker, "heart");
    // The heart came with the tooth and was not stamped in this scene; stampSticker is what sets
    // this flag.
    EXPECT_FALSE(three->is_sticker_paint);
    EXPECT_EQ(scene->getTeeth().at(3)->getColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(scene->getTeeth().at(3)->sprite_sticker->isVisible());
    EXPECT_FALSE(TeethPaint::vector_teeth_paint.at(9)->is_teeth_clean);
    EXPECT_EQ(scene->getTeeth().at(9)->getResourceName(), "images/popupteethsticker/stickerteeth/zebra/tu2.png");
    EXPECT_FALSE(scene->getTeeth().at(9)->is_teeth_clean);
    EXPECT_TRUE(TeethPaint::vector_teeth_paint.at(0)->string_sticker.empty());
}

TEST_F(PaintTeethTest, PickersComeAtHalfASecondAndTheirButtonsActFromOne) {
    start();
    EXPECT_EQ(scene->getPopupColorBottle(), nullptr);
    Lib::set_un_lock = true;
    runFrames(1);  // a payout before the pickers exist is consumed without them
    EXPECT_FALSE(Lib::set_un_lock);
    runSeconds(0.55f);
    ASSERT_NE(scene->getPopupColorBottle(), nullptr);
    EXPECT_FALSE(scene->getPopupColorBottle()->isVisible());
    // At about 0.55 s the picker exists but opening it has no effect yet; the further 0.5 s below
    // takes the clock past one second, where the button works.
    scene->popupColor();
    EXPECT_FALSE(scene->getPopupColorBottle()->isVisible());
    runSeconds(0.5f);
    tapAt(scene->getButtonColor()->getPosition());
    EXPECT_TRUE(scene->getPopupColorBottle()->isVisible());
    EXPECT_EQ(count("analytics", "PaintTeeth_popupColor_open"), 1);
    EXPECT_TRUE(scene->getPopupColorBottle()->firstShown);
}

TEST_F(PaintTeethTest, AStrokeActsOnEachToothOnceAndTheNextStrokeAgain) {
    start();
    const Vec2 tooth = teethCentres()[2];
    // The four points lie within one unit of each other on the same tooth, so they must give one
    // sound between them.
    stroke(scene->getToolColor(), {tooth, tooth + Vec2(1, 0), tooth, tooth + Vec2(0, 1)});
    EXPECT_EQ(count("audio", "sounds/tool_color.mp3"), 1);
    const TeethPaint* record = TeethPaint::vector_teeth_paint.at(2);
    // No bottle has been chosen, so this is the colour the brush starts with.
    EXPECT_EQ(record->red, 255);
    EXPECT_EQ(record->green, 252);
    EXPECT_EQ(record->blue, 176);
    runSeconds(1.1f);  // home again
    stroke(scene->getToolColor(), {tooth});
    EXPECT_EQ(count("audio", "sounds/tool_color.mp3"), 2);
}

TEST_F(PaintTeethTest, TheBrushStopsAtItsTopBoundAndTheEraserDoesNot) {
    start();
    const float mouthY = scene->getFace().getMouth()->getPositionY();
    const Vec2 high(375, mouthY + 600);
    // Held and not lifted, because the bound has to be read before the tool travels home.
    stroke(scene->getToolColor(), {high}, false);
    Sprite* brush = scene->getToolColor().getSprite();
    // The bound applies to the brush's top edge, so half its height is added to the centre's
    // position.
    EXPECT_NEAR(brush->getPositionY() + brush->getContentSize().height / 2, mouthY + 285, 0.01);
    up(brush->getPosition());
    runSeconds(1.1f);
    stroke(scene->getToolEraser(), {high}, false);
    // Here even the eraser's centre is above the height at which the brush's top edge stops.
    EXPECT_GT(scene->getToolEraser().getSprite()->getPositionY(), mouthY + 285);
}

TEST_F(PaintTeethTest, TheGlowAppearsOnceEveryToothIsColouredAndStickeredAndStays) {
    start();
    stroke(scene->getToolColor(), teethCentres());
    // Colour alone leaves the records without stickers, so ToothDecoration::isDone would still be
    // false.
    runSeconds(1.1f);
    EXPECT_FALSE(scene->getNextGlow()->isVisible());
    stroke(scene->getToolSticker(), teethCentres());
    EXPECT_FALSE(scene->getNextGlow()->isVisible());  // shown once the stamp is home
    runSeconds(1.1f);
    EXPECT_TRUE(scene->getNextGlow()->isVisible());
    stroke(scene->getToolEraser(), teethCentres());
    runSeconds(1.1f);
    // Proves that the eraser did reach the teeth: the records no longer meet the condition, yet
    // the glow stays.
    EXPECT_TRUE(TeethPaint::vector_teeth_paint.at(0)->string_sticker.empty());
    EXPECT_TRUE(scene->getNextGlow()->isVisible());
}

TEST_F(PaintTeethTest, TheBrushAndStampPulseEveryTwoIdleSecondsUntilTheNextButton) {
    start();
    Sprite* brush = scene->getToolColor().getSprite();
    Sprite* stamp = scene->getToolSticker().getSprite();
    runSeconds(1.9f);
    EXPECT_FLOAT_EQ(brush->getScale(), 1);
    // About 2.5 s after the start: the pulse begins at 2 s, peaks half a second later and is back
    // at 1 by 3 s.
    runSeconds(0.6f);  // the top of the pulse: 1.08 after 0.5 s
    EXPECT_NEAR(brush->getScale(), 1.08f, 0.01f);
    EXPECT_NEAR(stamp->getScale(), 1.08f, 0.01f);
    runSeconds(0.5f);
    EXPECT_NEAR(brush->getScale(), 1, 0.01f);
    tapAt(scene->getButtonNext()->getPosition());
    runSeconds(0.05f);
    EXPECT_EQ(runningLayer<PaintTeeth>(), scene);
    // Watches frame by frame while the paint scene still runs and stops once another scene takes
    // over; a failure prints the frame number.
    for (int k = 0; k < 60; ++k) {
        runFrames(1);
        if (runningLayer<PaintTeeth>() != scene) break;
        ASSERT_FLOAT_EQ(brush->getScale(), 1) << k;
    }
}

TEST_F(PaintTeethTest, ChoosingAPatternPaintsPicturesAndPutsTheToolsHome) {
    start();
    stroke(scene->getToolColor(), {teethCentres()[0]}, false);
    // Called with the finger still down. No frame runs before the next check, so the tool must
    // jump home at once and not glide there.
    scene->bottleParttern("zebra");
    EXPECT_EQ(scene->getToolColor().getSprite()->getPosition(), scene->getToolColor().getHome());
    EXPECT_FALSE(scene->isColorMode());
    up(scene->getToolColor().getHome());
    runSeconds(1.1f);
    stroke(scene->getToolColor(), {teethCentres()[0]});
    EXPECT_EQ(scene->getTeeth().at(0)->getResourceName(), "images/popupteethsticker/stickerteeth/zebra/td1.png");
    EXPECT_EQ(TeethPaint::vector_teeth_paint.at(0)->string_pattern, "zebra");
    // paintPattern leaves the record's colour alone.
    EXPECT_EQ(TeethPaint::vector_teeth_paint.at(0)->red, 255);  // the colour of the earlier stroke stays
}

TEST_F(PaintTeethTest, TheNextButtonPushesTheStudioOnceAndTheBackRoadRestartsTheTrack) {
    start();
    runSeconds(1.1f);
    const Vec2 next = scene->getButtonNext()->getPosition();
    tapAt(next);
    // The second tap lands while the first is still being handled and must not count as another
    // click.
    tapAt(next);
    EXPECT_EQ(count("analytics", "PaintTeeth_next_btn_click"), 1);
    runSeconds(0.15f);
    EXPECT_TRUE(scene->isNextPending());
    // 0.6 s after the tap the push has been made; the 1.2 s further on leave time for its 0.5 s
    // fade.
    runSeconds(0.45f);
    EXPECT_EQ(count("scene", R"("op":"push","scene":"SnapshotTeeth","transition":"fade","duration":0.5)"), 1);
    runSeconds(1.2f);
    SnapshotTeeth* studio = runningLayer<SnapshotTeeth>();
    ASSERT_NE(studio, nullptr);
    // Taken once the studio is running, as the baseline for the second visit at the end.
    const int storeWrites = count("store", "\"op\":\"set\"");
    EXPECT_GT(storeWrites, 0);  // the run's rewards

    studio->backToPaint();
    // Called twice in the same frame; the single click and the single pop below show that the
    // repeat is ignored.
    studio->backToPaint();
    runFrames(2);
    EXPECT_EQ(count("analytics", "snapshot_back_to_paint_btn_click"), 1);
    EXPECT_EQ(count("scene", R"("op":"pop","scene":"PaintTeeth","transition":"none")"), 1);
    EXPECT_EQ(runningLayer<PaintTeeth>(), scene);
    EXPECT_EQ(Lib::id_scene, SceneId::PaintTeeth);
    EXPECT_FALSE(Lib::check_enable_sound_bg);
    // The return plays the track at volume 1.0, while the first start used 0.8, so the two events
    // can be told apart.
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_2.mp3","loop":true,"volume":1.0)"), 1);

    // A second studio of the same run grants nothing more.
    tapAt(next);
    runSeconds(2);
    ASSERT_NE(runningLayer<SnapshotTeeth>(), nullptr);
    // The count covers the whole test: one push from the first visit and one from this.
    EXPECT_EQ(count("scene", "\"op\":\"push\""), 2);
    EXPECT_EQ(count("store", "\"op\":\"set\""), storeWrites);
}

}  // namespace
