/*
 * Checks how a treatment run ends and where it leads. The tests complete tools by name instead of
 * dragging them, then follow the consequences: star and tick, the finish analytics, the next
 * button, the done animation and the scene that replaces this one. Time is stepped by hand with
 * runSeconds, so each wait is picked to fall just before or just after an expected change. Results
 * that leave no object behind, such as sounds, ads and scene changes, are read by counting
 * matching trace lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreatmentTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "data/Constants.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SpineAnimation.h"
#include "spine/TrackEntry.h"
#include "ui/Button.h"

using namespace engine;

class CompletionTest : public TreatmentTest {
protected:
    void SetUp() override {
        TreatmentTest::SetUp();
        writeCharacter();
    }
    // A character whose done animation lasts 2 s.
    void writeCharacter() {
        // The key at time 2 sets the animation's length, so 2.1 s is enough to see one play to its
        // end. All three animations share this turn.
        const std::string turn = R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":2,"angle":10}]}}})";
        const std::string json = R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{)"
                                 R"("c1_idle":)" + turn + R"(,"c1_donegame":)" + turn + R"(,"c1_donegame_wait":)" +
                                 turn + "}}";
        resources.write("images/charspine/HENRY.json", json);
    }
    // Tissue and brush: two tools, no vacuum.
    TreatmentTeeth* openAndFinish() {
        // The order of completion matters: the second call reaches the target of 2, so the scene
        // comes back already finished and with its next button made.
        TreatmentTeeth* scene = openTreatment("2,3");
        scene->completeTool("tool_tissue", Vec2(1, 2), Vec2(3, 4));
        scene->completeTool("tool_dentalbrush", Vec2(5, 6), Vec2(7, 8));
        return scene;
    }
    // Half a second outlasts the delay between the tap and the scene change, which falls between
    // 0.44 s and 0.48 s.
    void leaveOnce(TreatmentTeeth* scene) {
        tapAt(scene->getNextButton()->getPosition());
        runSeconds(0.5f);
    }
};

TEST_F(CompletionTest, TheRunFinishesOnceAtItsTarget) {
    TreatmentTeeth* scene = openTreatment("2,3");
    ASSERT_EQ(scene->getToolTarget(), 2);
    EXPECT_TRUE(scene->completeTool("tool_tissue", Vec2(1, 2), Vec2(3, 4)));
    // A repeated completion is refused and adds nothing, so one tool cannot fill both places in
    // the target.
    EXPECT_FALSE(scene->completeTool("tool_tissue", Vec2(1, 2), Vec2(3, 4)));
    EXPECT_EQ(scene->getToolsDone(), 1);
    EXPECT_FALSE(scene->isGameFinished());
    EXPECT_EQ(scene->getNextButton(), nullptr);
    // The star starts at the mouth's height and flies in 0.1 s; the note ticks.
    ASSERT_EQ(scene->getListStarTick().size(), 1u);
    EXPECT_EQ(scene->getListStarTick().at(0)->getLocalZOrder(), TreatmentTeeth::z_clone);
    runSeconds(0.12f);
    EXPECT_EQ(scene->getListStarTick().at(0)->getPosition(), Vec2(1, 2));
    EXPECT_EQ(scene->getNotePanel()->getChildrenCount(), 5u);  // two entries, their pictures, one tick
    // A name without an entry on the note adds no tick, so the count stays at 5.
    scene->showTickNote("tool_unknown");
    EXPECT_EQ(scene->getNotePanel()->getChildrenCount(), 5u);

    scene->completeTool("tool_dentalbrush", Vec2(5, 6), Vec2(7, 8));
    EXPECT_TRUE(scene->isGameFinished());
    EXPECT_EQ(count("analytics", "game_treatment_finish"), 1);
    // Asking again after the finish must not log it a second time.
    scene->checkDoneGame();
    EXPECT_EQ(count("analytics", "game_treatment_finish"), 1);
}

TEST_F(CompletionTest, TheNextButtonPulsesTopRightAndTheCharacterCelebrates) {
    // A nonzero height shows that the button is lowered by it: y is 1334 - (60 + 40) = 1234, and x
    // is 750 - 70 = 680.
    Lib::ads_height = 40;
    TreatmentTeeth* scene = openAndFinish();
    Button* next = scene->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isFlippedX());
    EXPECT_EQ(next->getLocalZOrder(), TreatmentTeeth::kNextButtonZ);
    EXPECT_EQ(next->getPosition(), Vec2(750 - 70, 1334 - (60 + 40)));
    EXPECT_EQ(scene->getNextButtonCarrier()->getLocalZOrder(), 451);
    EXPECT_EQ(scene->getNextButtonCarrier()->getOpacity(), 0);
    EXPECT_FALSE(scene->getNotePanel()->isVisible());
    // One wait serves two checks: the pulse is near its 1.08 peak and the 0.5 s delay before the
    // celebration has just passed.
    runSeconds(0.52f);
    EXPECT_NEAR(next->getScale(), 1.08f, 0.01f);
    // 0.5 s after the finish the mouth goes and the done animation plays,
    // its waiting loop queued right behind it.
    EXPECT_FALSE(scene->getMouth()->isVisible());
    TrackEntry* current = scene->getCharacter()->getCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getAnimation().getName(), "c1_donegame");
    runSeconds(2.1f);
    EXPECT_EQ(scene->getCharacter()->getCurrent(0)->getAnimation().getName(), "c1_donegame_wait");
}

TEST_F(CompletionTest, InterstitialEventsMoveOnlyAFinishedRunAndOnlyOnce) {
    TreatmentTeeth* scene = openTreatment("2,3");
    // The same event that later moves a finished run arrives too early here. It must neither
    // change the scene nor use up the one permission to leave.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_ADMOB_INTERSTITIAL, const_cast<char*>("0"));
    runSeconds(0.6f);
    EXPECT_TRUE(scene->canLeave());
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 0);

    scene->completeTool("tool_tissue", Vec2(), Vec2());
    scene->completeTool("tool_dentalbrush", Vec2(), Vec2());
    // Each release asks for an ad; with none, the event comes at once.
    tapAt(scene->getNextButton()->getPosition());
    tapAt(scene->getNextButton()->getPosition());
    EXPECT_EQ(count("event", R"("name":"admobInterstialEvent","payload":"0")"), 2);
    // The change is pinned from both sides: nothing after 0.44 s, one replacement by 0.48 s,
    // although two events came in.
    runSeconds(0.44f);
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 0);
    runSeconds(0.04f);
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"PaintTeeth","transition":"fade","duration":0.5)"), 1);
    EXPECT_EQ(count("analytics", "game_treatment_step3"), 1);
    EXPECT_EQ(count("audio", "click.mp3"), 1);
    EXPECT_EQ(Lib::set_to_stage_treatment_in_mouth, 1);
}

TEST_F(CompletionTest, EveryFifthRunAndAChallengeWithoutAToolGoToTheInMouthTreatment) {
    struct Case {
        bool challenge;
        int idTool;
        int counterBefore;
        const char* next;
        int counterAfter;
    };
    // Counters run from 0 to 4. A run that finds 4 goes to the close-up and resets to 0, while one
    // that finds 3 goes to painting and leaves 4. A challenge with tool 3 counts the same way, but
    // one with tool -1 goes to the close-up whatever the count and leaves it alone, so 2 stays 2.
    const Case cases[] = {
        {false, -1, 0, "PaintTeeth", 1},      {false, -1, 3, "PaintTeeth", 4},
        {false, -1, 4, "TreatmentInMouth", 0}, {true, 3, 4, "TreatmentInMouth", 0},
        {true, 3, 1, "PaintTeeth", 2},         {true, -1, 2, "TreatmentInMouth", 2},
    };
    for (const Case& c : cases) {
        Lib::is_achivement = c.challenge;
        Lib::id_tool = c.idTool;
        Lib::set_to_stage_treatment_in_mouth = c.counterBefore;
        // Each case counts only its own lines, so the trace is emptied before the scene is built.
        traceLines.clear();
        TreatmentTeeth* scene = openTreatment(c.challenge && c.idTool == 3 ? "3,2" : "2,3");
        for (const char* name : {"tool_tissue", "tool_dentalbrush"}) scene->completeTool(name, Vec2(), Vec2());
        leaveOnce(scene);
        EXPECT_EQ(count("scene", std::string("\"scene\":\"") + c.next + "\""), 1) << c.counterBefore;
        // The road to the close-up logs its step, and the close-up's build once more.
        const bool inMouth = std::string(c.next) == "TreatmentInMouth";
        EXPECT_EQ(count("analytics", inMouth ? "game_treatment_step2" : "game_treatment_step3"), inMouth ? 2 : 1);
        EXPECT_EQ(Lib::set_to_stage_treatment_in_mouth, c.counterAfter) << c.counterBefore;
        // Lets the 0.5 s fade finish before the next case opens another scene.
        runSeconds(0.6f);
    }
}
