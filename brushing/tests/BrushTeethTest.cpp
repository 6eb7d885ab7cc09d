/*
 * Plays the brushing scene with simulated touches and checks how each of the four tools cleans,
 * locks, finishes and returns home. The fixture writes pictures and a small skeleton, starts the
 * scene and keeps a pointer to its layer; press, moveTo and lift each queue one touch and run a
 * frame, so the result can be read straight after. Tests that need tools at rest first run three
 * seconds, and then 0.6 s more after a pick-up before measuring. Zones and gaps are read from the
 * scene instead of being fixed, because which of them are dirty is the scene's choice.
 */
#include "brushing/BrushTeeth.h"

#include <cmath>
#include <set>

#include "core/director/Director.h"
#include "hostapi/StateRegistry.h"
#include "particles/ProgressTimer.h"
#include "pieces/DirtyOnTeeth.h"
#include "pieces/TeethDirty.h"
#include "pieces/Tongue.h"
#include "tests/support/StageTest.h"

using namespace engine;

namespace {

// Starts a fresh scene for each test. The contact checks depend on the picture sizes written here,
// so changing one can shift where a tool touches.
class BrushTeethTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // These names go into the paths of the brush and paste pictures, so they have to match the
        // files written below and be set before the scene is created.
        Lib::string_for_brush_teeth = "brush1";
        Lib::string_for_toothpaste = "mint";
        // The pictures whose sizes the contact tests read.
        writePicture("images/cham.png", 1, 1);
        writePicture("images/partchar/tongue_clean.png", 220, 140);
        writePicture("images/tool_tongue_scraper.png", 80, 360);
        writePicture("images/tool_mouthwash.png", 140, 260);
        writePicture("images/tool_dentalfloss.png", 80, 360);
        writePicture("images/brushteeths/brush1.png", 191, 700);
        writePicture("images/toothpaste/creamtoothpaste/cream_mint.png", 160, 60);
        for (const std::string& tooth : LIST_TOOTH_NAME)
            writePicture("images/partchar/teethdirtyfew/" + tooth + ".png", 60, 76);
        writePicture("images/eyeschar/eye_light.png", 12, 12);
        for (const std::string& zone : LIST_BRUSH_ZONE_NAME) writePicture("images/interdentalteeth/" + zone + ".png", 16, 60);
        // A patient whose rinse lasts 3 s and whose done animations last 2 s and 1 s.
        const std::string json =
            R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{)"
            R"("c1_idle":)" + turn(2) + R"(,"c1_washing":)" + turn(3) + R"(,"c1_donegame":)" + turn(2) +
            R"(,"c1_donegame_wait":)" + turn(1) + "}}";
        // The skeleton has to be on disk before createScene, and its animation lengths set the
        // times the rinse and finish tests wait for.
        resources.write("images/charspine/" + LIST_CHARACTER[0] + ".json", json);
        Director::getInstance()->runWithScene(BrushTeeth::createScene());
        runFrames(1);
        // The scene's layer is the running scene's first child. If the cast gives null, the fatal
        // assertion ends SetUp and the test body is not run.
        scene = dynamic_cast<BrushTeeth*>(Director::getInstance()->getRunningScene()->getChildren().at(0));
        ASSERT_NE(scene, nullptr);
    }

    static std::string turn(float seconds) {
        // The last key's time gives the animation its length: turn(3) puts a key at 3.000000 s
        // with the root bone turned by 10 degrees.
        return R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)" + std::to_string(seconds) +
               R"(,"angle":10}]}}})";
    }

    // Drags the tool from where it lies by `by`, a frame a step, finger held.
    static void press(const Vec2& at) {
        // Finger 1 is shared by press, moveTo and lift, which makes them one continuous touch; a
        // second finger needs another id.
        Director::getInstance()->getInputQueue()->touchDown(1, at);
        runFrames(1);
    }
    static void moveTo(const Vec2& at) {
        Director::getInstance()->getInputQueue()->touchMove(1, at);
        runFrames(1);
    }
    static void lift(const Vec2& at) {
        Director::getInstance()->getInputQueue()->touchUp(1, at);
        runFrames(1);
    }
    static Vec2 slide(Vec2 from, const Vec2& to, float step = 20) {
        // From x 0 to x 50 with the default step this visits 20 and 40, then the last move lands
        // on 50 exactly. A zero distance skips the loop, so nothing is divided by zero.
        while (from.distance(to) > step) {
            from = from + (to - from) * (step / from.distance(to));
            moveTo(from);
        }
        moveTo(to);
        return to;
    }

    BrushTeeth* scene = nullptr;
};

TEST_F(BrushTeethTest, EveryToothHasAFilmAndOnlyTheDirtyZonesADotTaggedWithItsZone) {
    EXPECT_EQ(Lib::id_scene, SceneId::BrushTeeth);
    EXPECT_EQ(count("screen", "BrushTeeth_scene"), 1);
    EXPECT_EQ(count("analytics", "game_brush_step3"), 1);
    EXPECT_EQ(scene->getToothFilms().size(), 16u);
    const std::vector<int>& clean = scene->getCleanZones();
    const std::set<int> cleanSet(clean.begin(), clean.end());
    // Equal sizes mean no clean zone is listed twice, which the sum to 16 below relies on.
    EXPECT_EQ(cleanSet.size(), clean.size());
    int lower = 0, upper = 0;
    for (DirtyOnTeeth* dot : scene->getDirtDots()) {
        EXPECT_EQ(cleanSet.count(dot->getTag()), 0u);
        (dot->getTag() < 9 ? lower : upper) += 1;
    }
    EXPECT_TRUE(lower == 4 || lower == 5) << lower;
    EXPECT_TRUE(upper == 4 || upper == 5) << upper;
    // Dots and clean zones share the sixteen zones between them: 4 lower and 5 upper dots leave 7
    // clean.
    EXPECT_EQ(lower + upper + static_cast<int>(clean.size()), 16);

    // The guide hand shows the way to the first dot, and goes at the first pick-up.
    ASSERT_NE(scene->getGuideHand(), nullptr);
    runSeconds(1.9f);
    EXPECT_LT(scene->getGuideHand()->getPosition().distance(scene->getDirtDots().front()->getPosition()), 30);
    press(scene->getTongueScraper()->getPosition());
    EXPECT_EQ(scene->getGuideHand(), nullptr);
    EXPECT_TRUE(scene->getNotePanel()->isVisible());
    EXPECT_EQ(scene->getNoteGuide()->getName(), "tonguescraper");
}

TEST_F(BrushTeethTest, TheTongueTakesFourScraperPassesAtLeastASecondApart) {
    Sprite* scraper = scene->getTongueScraper();
    Tongue* tongue = scene->getDirtyTongue();
    runSeconds(3);  // past the start hops, tools at rest
    const Vec2 grip = scraper->getPosition();
    press(grip);
    runSeconds(0.6f);
    // The tip sits 162.5 px above the scraper's centre and 3 px left of it.
    const Vec2 onTongue = tongue->getPosition() - Vec2(-3, 162.5f);
    // The first three passes take 63 each from 255, giving 192, 129 and 66; the fourth clears the
    // rest.
    const std::vector<int> opacities = {192, 129, 66, 0};
    Vec2 finger = grip;
    for (size_t pass = 0; pass < opacities.size(); ++pass) {
        finger = onTongue + Vec2(static_cast<float>(pass % 2), 0);
        moveTo(finger);
        // If this second contact counted, the first check would read 129 instead of 192.
        moveTo(finger + Vec2(0, 1));  // too soon: refused
        // Long enough for both the fade and the one-second lock to end, so the next pass is
        // accepted.
        runSeconds(1.05f);
        EXPECT_EQ(tongue->getOpacity(), opacities[pass]) << pass;
    }
    EXPECT_TRUE(tongue->is_clean);
    EXPECT_EQ(scene->getFinishedTools(), 1);
    // Read before the finger is lifted, so the finish itself must have moved the scraper.
    EXPECT_EQ(scraper->getPosition(), Vec2(375 + 87, 220));  // put home while held
    // This is a text search, so it also fixes the order: finished has to follow finished_tools
    // directly.
    EXPECT_NE(engine::StateRegistry::toJson().find(R"("BrushTeeth::finished_tools":1,"BrushTeeth::finished":false)"), std::string::npos);
    EXPECT_NE(engine::StateRegistry::toJson().find(R"("BrushTeeth::scraper_done":true)"), std::string::npos);
    EXPECT_EQ(scene->getStars().size(), 1u);
    lift(finger);
}

TEST_F(BrushTeethTest, TheMouthwashTicksAtContactLocksTheToolsAndCountsAfterTheRinse) {
    Sprite* bottle = scene->getMouthWash();
    runSeconds(3);
    press(bottle->getPosition());
    EXPECT_TRUE(scene->isToolLocked());
    moveTo(scene->getFace().getTongue()->getPosition());
    EXPECT_EQ(count("audio", "water_go_in_mouth"), 1);
    EXPECT_EQ(scene->getNotePanel()->getChildrenCount(), 9u);  // eight pictures and the tick
    lift(scene->getFace().getTongue()->getPosition());
    EXPECT_TRUE(scene->getWaterInMouth()->isVisible());
    // Times are from the contact: the water goes out by 3.0 s, the star is there at 4.6 s, and the
    // tool counts by 6.1 s, just past the 3 s wait plus the 3 s rinse.
    runSeconds(3.0f);
    EXPECT_EQ(count("audio", "water_go_out_mouth"), 1);
    EXPECT_FALSE(scene->getFace().getMouth()->isVisible());
    runSeconds(1.6f);
    EXPECT_EQ(scene->getStars().size(), 1u);
    // The star comes first; the count and the unlocking wait for the rinse to end.
    EXPECT_EQ(scene->getFinishedTools(), 0);
    EXPECT_TRUE(scene->isToolLocked());
    runSeconds(1.5f);  // 3.0 s plus the 3 s rinse after the contact
    EXPECT_EQ(scene->getFinishedTools(), 1);
    EXPECT_FALSE(scene->isToolLocked());
    EXPECT_TRUE(scene->getFace().getMouth()->isVisible());
}

// Moves the held finger until the brush's paste lies on `target`.
Vec2 brushPasteTo(BrushTeeth* scene, const Vec2& target, Vec2 finger) {
    // A move can carry the brush across the mouth's middle, where it flips and tilts and the paste
    // shifts against the finger. Measuring again and correcting three times takes that shift out.
    for (int step = 0; step < 3; ++step) {
        const Vec2 paste = scene->getPaste()->convertToWorldSpaceAR(Vec2::ZERO);
        finger = finger + (target - paste);
        Director::getInstance()->getInputQueue()->touchMove(1, finger);
        Director::getInstance()->mainLoop();
    }
    return finger;
}

int passesSoFar(BrushTeeth* scene) {
    int passes = 0;
    // Summed over all teeth because the paste's box can touch neighbouring films in the same move,
    // and each touch thins the paste.
    for (TeethDirty* film : scene->getToothFilms()) passes += film->count_clean;
    return passes;
}

TEST_F(BrushTeethTest, AFilmTakesThreeBrushPassesASecondApartAndThePasteThinsWithEveryPass) {
    runSeconds(3);
    Sprite* brush = scene->getBrush();
    Vec2 finger = brush->getPosition();
    press(finger);
    runSeconds(0.6f);
    TeethDirty* film = scene->getToothFilms().at(3);
    // The opacities dragBrush fades a film to after its first, second and third pass.
    const std::vector<int> opacities = {172, 89, 0};
    for (size_t pass = 0; pass < opacities.size(); ++pass) {
        finger = brushPasteTo(scene, film->getPosition() + Vec2(static_cast<float>(pass % 2), 0), finger);
        EXPECT_EQ(film->count_clean, static_cast<int>(pass) + 1);
        // The paste thins at the moment of contact, so it is read before the wait, while the
        // film's opacity is read after its fade.
        EXPECT_EQ(scene->getPaste()->getOpacity(), 255 - 3 * passesSoFar(scene)) << pass;
        runSeconds(1.05f);
        EXPECT_EQ(film->getOpacity(), opacities[pass]) << pass;
    }
    EXPECT_TRUE(film->is_clean);
    // Left of the mouth's centre the brush leans 11 degrees, right of it -11 and mirrored.
    const float mouthX = scene->getFace().getMouth()->getPositionX();
    // The brush keeps its offset from the finger, so the offset is taken off: with the brush 10 px
    // right of the finger, the finger goes to mouthX - 210 and the brush to mouthX - 200.
    finger = slide(finger, Vec2(mouthX - 200 - (brush->getPositionX() - finger.x), finger.y));
    EXPECT_EQ(brush->getRotation(), 11);
    EXPECT_EQ(brush->getRotation3D().y, 0);
    finger = slide(finger, finger + Vec2(400, 0));
    EXPECT_EQ(brush->getRotation(), -11);
    EXPECT_EQ(brush->getRotation3D().y, 180);
    lift(finger);
    EXPECT_EQ(scene->getPaste()->getOpacity(), 255);  // back full while the brush is not done
}

TEST_F(BrushTeethTest, WhileTheMouthwashIsHeldTheBrushCleansNothing) {
    runSeconds(3);
    // Finger 2 holds the bottle so that finger 1 stays free to drag the brush during the lock.
    Director::getInstance()->getInputQueue()->touchDown(2, scene->getMouthWash()->getPosition());
    runFrames(1);
    ASSERT_TRUE(scene->isToolLocked());
    Vec2 finger = scene->getBrush()->getPosition();
    press(finger);
    // The paste does reach the film; dragBrush returns at the lock before it counts a pass or
    // starts the sound.
    finger = brushPasteTo(scene, scene->getToothFilms().at(3)->getPosition(), finger);
    EXPECT_EQ(passesSoFar(scene), 0);
    EXPECT_EQ(count("audio", "sounds/brush.mp3"), 0);
    lift(finger);
}

TEST_F(BrushTeethTest, TheFourthToolPlaysTheDoneAnimationsThenFadesToDecoration) {
    // Reports finished tools directly instead of playing them; the scene counts each call as one
    // tool.
    for (int tool = 0; tool < 3; ++tool) scene->checkDoneGame();
    EXPECT_FALSE(scene->isFinished());
    scene->checkDoneGame();
    EXPECT_TRUE(scene->isFinished());
    EXPECT_FALSE(scene->getFace().getMouth()->isVisible());
    // The two checks stand on either side of 3 s, the 2 s and 1 s done animations of the test
    // skeleton played in turn: nothing at 2.9 s, reported at 3.1 s.
    runSeconds(2.9f);
    EXPECT_EQ(count("analytics", "game_brush_step_3_paint_finish"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("analytics", "game_brush_step_3_paint_finish"), 1);
    runSeconds(1);
    EXPECT_EQ(sceneChanges().back(), "PaintTeeth");
}

}  // namespace

namespace {

class BrushTeethFlossTest : public BrushTeethTest {
protected:
    // Moves the held floss until its first thread marker lies on the gap point
    // of `gap`, the finger staying down; returns the finger.
    Vec2 bringMarkerTo(int gap, Vec2 finger) {
        Sprite* floss = scene->getDentalFloss();
        Sprite* marker = scene->getFlossMarkers().at(0);
        // Stops as soon as the floss snaps in, since from then on it keeps to the gap and no
        // longer simply follows the finger. After six tries it gives up, so callers assert isInGap
        // themselves.
        for (int step = 0; step < 6 && !scene->isInGap(); ++step) {
            const Vec2 target = scene->getGapPoints().at(static_cast<size_t>(gap))->getPosition();
            const Vec2 at = floss->convertToWorldSpace(marker->getPosition());
            // The half pixel up or down keeps the step a real move even when the marker already
            // lies on the target.
            finger = finger + (target - at) + Vec2(0, step % 2 ? 0.5f : -0.5f);
            moveTo(finger);
        }
        return finger;
    }
};

TEST_F(BrushTeethFlossTest, TheFlossSnapsIntoADirtyGapCleansItsDotAtTheFirstMoveAndIsPulledOutByTenPx) {
    DirtyOnTeeth* dot = scene->getDirtDots().front();
    // A dot's tag is its zone number and also the index of its gap point, so it tells where to
    // take the floss.
    const int gap = dot->getTag();
    Sprite* floss = scene->getDentalFloss();
    runSeconds(3);
    Vec2 finger = floss->getPosition();
    press(finger);
    runSeconds(0.6f);
    finger = bringMarkerTo(gap, finger);
    ASSERT_TRUE(scene->isInGap());
    ASSERT_EQ(scene->getCurrentGap(), gap);
    EXPECT_EQ(floss->getLocalZOrder(), LIST_INTERDENTAL_ZORDER[static_cast<size_t>(gap)]);

    // The first move inside cleans; the floss keeps to the gap's almost level line.
    auto slopeOf = [](int g) { return std::tan((g <= 4 || g >= 13 ? 5.0f : -5.0f) * 3.14159265f / 180); };
    auto pointOf = [this](int g) { return scene->getGapPoints().at(static_cast<size_t>(g))->getPosition(); };
    int g = scene->getCurrentGap();
    // Taken before the move: the floss goes 1 px right with the finger, and its height must fit
    // that x on the sloping line. In gap 2, 10 px right of the gap point is about 0.87 px higher.
    const float slidFrom = floss->getPositionX() + 1;  // y follows the x before the limit
    moveTo(finger + Vec2(1, 0));
    // The dot closes to further cleaning at the first move, but is_clean is checked only after the
    // wait below.
    EXPECT_FALSE(dot->is_enable_clean);
    EXPECT_EQ(count("audio", "dental_floss"), 1);
    ASSERT_TRUE(scene->isInGap());
    EXPECT_NEAR(floss->getPositionY(), pointOf(g).y + (slidFrom - pointOf(g).x) * slopeOf(g), 1e-3);
    // Sideways it slides no further than the gap's limit, and stays in.
    g = scene->getCurrentGap();
    const bool leftShort = g <= 4 || (g >= 9 && g <= 12);
    // Far beyond the limit on purpose: the floss must stop 38 px right of the gap point in gaps 0
    // to 4 and 9 to 12, and 25 px in the others.
    moveTo(finger + Vec2(200, 0));
    EXPECT_TRUE(scene->isInGap());
    EXPECT_NEAR(floss->getPositionX(), pointOf(g).x + (leftShort ? 38 : 25), 1e-3);
    // The pull-out below goes upwards, which only frees the floss from a lower gap, so an upper
    // one ends the test here.
    ASSERT_LE(scene->getCurrentGap(), 8);

    // A lower gap lets go when the finger rises 10 px from where it entered.
    moveTo(finger + Vec2(0, 5));
    EXPECT_TRUE(scene->isInGap());
    moveTo(finger + Vec2(0, 12));
    EXPECT_FALSE(scene->isInGap());

    runSeconds(1.6f);
    EXPECT_TRUE(dot->is_clean);
    EXPECT_FALSE(dot->isVisible());
    lift(finger);
}

TEST_F(BrushTeethFlossTest, ACleanZoneIsEnteredButNothingIsCleanedAndTheLastDotFinishesTheFloss) {
    Sprite* floss = scene->getDentalFloss();
    runSeconds(3);
    Vec2 finger = floss->getPosition();
    press(finger);
    runSeconds(0.6f);
    // Every dot cleaned but the last: the floss finishes on that one.
    const auto& dots = scene->getDirtDots();
    // Set directly on the dots to skip the flossing. Writing i + 1 < size() keeps the unsigned sum
    // from wrapping on an empty list.
    for (size_t i = 0; i + 1 < dots.size(); ++i) dots.at(i)->is_clean = true;
    const int gap = dots.back()->getTag();
    finger = bringMarkerTo(gap, finger);
    ASSERT_TRUE(scene->isInGap());
    moveTo(finger + Vec2(1, 0));
    runSeconds(1.6f);
    EXPECT_EQ(scene->getFinishedTools(), 1);
    EXPECT_EQ(floss->getPosition(), Vec2(375 - 222, 300));  // home at once while held
    EXPECT_EQ(floss->getRotation(), 0);
    lift(finger);
    EXPECT_EQ(floss->getTag(), 1);
}

}  // namespace

namespace {

TEST_F(BrushTeethFlossTest, OffTheGapsTheFlossFacesTheMouthQuarterItIsOver) {
    Sprite* floss = scene->getDentalFloss();
    runSeconds(3);
    Vec2 finger = floss->getPosition();
    press(finger);
    runSeconds(0.6f);
    // The quarters meet 40 px right of the mouth's position, not at the mouth itself.
    const Vec2 centre = scene->getFace().getMouth()->getPosition() + Vec2(40, 0);
    struct Quarter {
        Vec2 offset;
        float flipX, flipY, rotation;
    };
    // Visited round the mouth, never across it (the floss would catch in a gap).
    const Quarter quarters[] = {
        {{-300, -260}, 0, 0, 85}, {{300, -260}, 0, 180, -85}, {{300, 300}, 180, 180, 85}, {{-300, 300}, 180, 0, -85}};
    for (const Quarter& quarter : quarters) {
        // The floss's grip is its anchor: put it there.
        finger = slide(finger, finger + (centre + quarter.offset - floss->getPosition()));
        // Off the gaps the floss has one fixed drawing order, in place of the per-gap order it
        // takes inside one.
        EXPECT_EQ(floss->getLocalZOrder(), 550);
        EXPECT_EQ(floss->getRotation3D().x, quarter.flipX) << quarter.offset.x << "," << quarter.offset.y;
        EXPECT_EQ(floss->getRotation3D().y, quarter.flipY) << quarter.offset.x << "," << quarter.offset.y;
        EXPECT_EQ(floss->getRotation(), quarter.rotation) << quarter.offset.x << "," << quarter.offset.y;
    }
    lift(finger);
}

TEST_F(BrushTeethTest, AfterTheFirstPickUpUnfinishedToolsPulseEveryTwoSecondsAndAStillMouthwashWigglesTheGuide) {
    runSeconds(3);
    Sprite* scraper = scene->getTongueScraper();
    press(scraper->getPosition());
    lift(scraper->getPosition());
    runSeconds(1.2f);  // home again
    // No action yet at 1.2 s and one running at 2.2 s puts the start of the pulse between the two.
    EXPECT_EQ(scene->getMouthWash()->getNumberOfRunningActions(), 0u);
    runSeconds(1.0f);
    EXPECT_GT(scene->getMouthWash()->getNumberOfRunningActions(), 0u);  // the idle pulse

    // Held without moving, away from the tongue: the guide wiggles at the fifth still tick.
    Sprite* guide = scene->getNoteGuide();
    press(scene->getMouthWash()->getPosition());
    runSeconds(0.4f);
    EXPECT_EQ(guide->getRotation(), -4);
    bool wiggled = false;
    // Looks at each frame, since a look at one fixed moment could miss a short wiggle; -4 is the
    // guide's resting angle, so any other value counts.
    for (int frame = 0; frame < 350 && !wiggled; ++frame) {
        runFrames(1);
        wiggled = guide->getRotation() != -4;
    }
    EXPECT_TRUE(wiggled);
}

}  // namespace
