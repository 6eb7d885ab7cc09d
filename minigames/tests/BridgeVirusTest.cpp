/*
 * Plays whole crossings of the bridge game against a skeleton whose animation lengths the tests
 * choose, so that each phase ends at a known second. The fixture writes the pictures and skeleton
 * files, a test starts a game with a chosen number of crossings, and a tap helper pins the
 * swinging brush so that its tip lands at a chosen distance from the target tooth. The tests then
 * step the clock through drop, walk and fight or fall, and read hearts, teeth, popups and logged
 * events between the steps. The files have to exist before the game is created, because it takes
 * its durations from them.
 */
#include <gtest/gtest.h>

#include "MiniGameTestSupport.h"
#include "base/RefPtr.h"
#include "collection/PopupComplete.h"
#include "frontend/PopupOutGame.h"
#include "minigames/BridgeVirus.h"
#include "minigames/PopupGameOver.h"
#include "particles/ProgressTimer.h"
#include "platform/UserDefault.h"
#include "spine/SkeletonAnimation.h"

using namespace engine;

namespace {

// Fight timings of the test skeleton.
constexpr float kAttack1 = 0.4f;
constexpr float kAttack2 = 0.2f;
constexpr float kAttack3 = 0.2f;
constexpr float kLost = 0.3f;
constexpr float kLost3 = 0.5f;
constexpr float kWin = 0.5f;
constexpr float kVirusSad = 0.3f;
constexpr float kDrop = 2.0f;
constexpr float kWalk = 1.5f;
// One first attack, two second, six third and the win: 0.4 + 0.4 + 1.2 + 0.5 = 2.5 s. The counts
// mirror the game's own sequence, so a change there must be repeated here or the waits below miss
// their moment.
constexpr float kWonFight = kAttack1 + 2 * kAttack2 + 6 * kAttack3 + kWin;
// 0.4 + 3 * 0.2 + 2 * 0.3 = 1.6 s, after which the crossing is open for a retry.
constexpr float kLostFight = kAttack1 + 3 * kAttack2 + 2 * kLost;
// The third lost animation, 0.5 s, and then 1 s of dropping off the screen.
constexpr float kFall = kLost3 + 1;
// Moves a check clearly to one side of a phase's end, so that it does not depend on the exact
// frame in which the phase ends.
constexpr float kSlack = 0.1f;

// The bridge game on the character road, window 750 x 1334 (scale 1), with
// a 400-long brush and a 40-long head, so a tap's percentage decides where
// the tip lands.
class BridgeVirusTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        Lib::window_object = Size(750, 1334);
        Lib::scale_of_sprite = 1;
        writeMenuPictures();
        writePicture("images/minigames/BridgeVirus/bg.jpg", 750, 1334);
        // These two widths are the brush and head lengths that the game reports, and the
        // percentage in tapLanding() is worked out from them.
        writePicture("images/minigames/BridgeVirus/brush_1.png", 400, 24);
        writePicture("images/minigames/BridgeVirus/brush_2.png", 40, 24);
        writePicture("images/minigames/BridgeVirus/guide.png", 200, 200);
        writePicture("images/minigames/BridgeVirus/progress0.png", 400, 40);
        writeSkeletons();
    }

    // The count goes in before the game is shown. With 3 crossings each one fills a third of the
    // level bar; with 1 the first crossing already wins.
    BridgeVirus* startGame(int stageCount) {
        BridgeVirus* game = BridgeVirus::create();
        game->setStageCountForTest(stageCount);
        show(game);
        return game;
    }

    // Fixes the swinging brush at a percentage whose tip lands `offset`
    // before the target tooth, then taps.
    static void tapLanding(BridgeVirus* game, float offset) {
        ProgressTimer* bar = game->getBrushBars().back();
        const float toothX = game->targetTooth()->getPositionX();
        // The head sticks out beyond the brush, so the tip lies at base plus the shown part of the
        // brush. With the tooth 275 beyond base and an offset of 45, the bar gets (275 - 45) * 100
        // / 400 = 57.5 percent. At scale 1 an offset from 0 to 90 crosses, a larger one falls
        // short and a negative one overshoots.
        const float base = game->getBrushes().back()->getPositionX() + game->getHeadLength();
        // The swing has to stop first, or its next frame would overwrite the percentage set here.
        bar->stopAllActions();
        bar->setPercentage((toothX - offset - base) * 100 / game->getBrushLength());
        tapAt(Vec2(375, 600));
    }

private:
    // An animation of that length: one bone turning.
    static std::string lasting(float seconds) {
        return R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)" + std::to_string(seconds) +
               R"(,"angle":10}]}}})";
    }

    void writeSkeletons() const {
        // Animations whose end a test waits for take their length from the constants above, so the
        // files and the waits cannot drift apart. The others just last 1 s.
        const std::pair<const char*, float> animations[] = {
            {"TB_Idle", 1},         {"TB_Walk", 1},       {"TB_Attack_1", kAttack1}, {"TB_Attack_2_fix", kAttack2},
            {"TB_Attack_3", kAttack3}, {"TB_Lost_1", kLost}, {"TB_Lost_2", kLost},    {"TB_Lost_3", kLost3},
            {"TB_Win", kWin},       {"Tooth_Idle_1", 1},  {"Tooth_Idle_2", 1},       {"Tooth_Fight", 1},
            {"Tooth_Change", 1},    {"Virus_Idle", 1},    {"Virus_Fun", 1},          {"Virus_Sad", kVirusSad}};
        std::string list;
        // The comma goes in front of each entry except the first, because a trailing one would not
        // be valid JSON.
        for (const auto& animation : animations)
            list += std::string(list.empty() ? "" : ",") + "\"" + animation.first + "\":" + lasting(animation.second);
        const std::string skeleton =
            R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],)"
            R"("skins":{"default":{"body":{"body":{"type":"region","width":100,"height":100}}}},"animations":{)" +
            list + "}}";
        resources.write("images/minigames/BridgeVirus/bridgevirus.json", skeleton);
        const std::string guide =
            R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{"touch":)" + lasting(1) + "}}";
        resources.write("images/spine/guide_anim.json", guide);
    }
};

// The window runs from tooth - 90 * scale to the tooth, both ends included. For a tooth at 500
// that is 410 to 500 at scale 1, and it starts at 320 at scale 2.
TEST(BridgeVirusLanding, WindowEndsAtTheToothAndIsNinetyWideTimesTheScale) {
    struct Case {
        float tip, tooth, scale;
        BridgeVirus::Landing landing;
    };
    const Case cases[] = {
        {410, 500, 1, BridgeVirus::Landing::Across},     {500, 500, 1, BridgeVirus::Landing::Across},
        {409.9f, 500, 1, BridgeVirus::Landing::TooShort}, {500.1f, 500, 1, BridgeVirus::Landing::TooLong},
        {320, 500, 2, BridgeVirus::Landing::Across},     {319, 500, 2, BridgeVirus::Landing::TooShort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BridgeVirus::judgeLanding(c.tip, c.tooth, c.scale), c.landing) << c.tip << " " << c.scale;
}

TEST_F(BridgeVirusTest, BuildsTheFirstCrossingWithTheBrushSwingingFromTheMinimum) {
    BridgeVirus* game = startGame(3);
    EXPECT_EQ(Lib::index_game, 7);
    EXPECT_EQ(game->getDuration(3), kAttack1);  // read from the skeleton file
    ASSERT_EQ(game->getTeeth().size(), 1u);
    const float gap = game->getGap();
    EXPECT_TRUE(gap == 200 || gap == 250 || gap == 300 || gap == 320) << gap;
    // The teeth stand 180 further apart than the drawn gap, so a gap of 200 puts the target 380
    // from the start tooth.
    EXPECT_FLOAT_EQ(game->targetTooth()->getPositionX(), game->getStartTooth()->getPositionX() + gap + 180);
    EXPECT_FLOAT_EQ(game->getBrushLength(), 400);
    EXPECT_FLOAT_EQ(game->getHeadLength(), 40);
    EXPECT_FLOAT_EQ(game->getBrushes().back()->getRotation(), -90);
    EXPECT_EQ(game->getFullHearts().size(), 3u);
    EXPECT_EQ(count("analytics", "minigame_BridgeVirus_start"), 1);

    // It grows for 2 s, shrinks for 2 s, and the head rides on its tip.
    ProgressTimer* bar = game->getBrushBars().back();
    // From 10 to 100 percent in 2 s is 45 percent a second, which gives 55 after the first second.
    // The tolerances absorb the frame steps.
    EXPECT_NEAR(bar->getPercentage(), 10, 2);
    runSeconds(1);
    EXPECT_NEAR(bar->getPercentage(), 55, 2);
    runSeconds(1);
    EXPECT_NEAR(bar->getPercentage(), 100, 2);
    Node* head = game->getBrushes().back()->getChildByName("head");
    // The head's position is the shown length of the brush: 400 at 100 percent, 40 at 10 percent.
    EXPECT_NEAR(head->getPositionX(), 400, 10);
    runSeconds(2);
    EXPECT_NEAR(bar->getPercentage(), 10, 2);
    EXPECT_NEAR(head->getPositionX(), 40, 10);
}

TEST_F(BridgeVirusTest, FirstTapStoresTheGuideFlagAndDropsTheBrushFlatRefusingTapsMeanwhile) {
    BridgeVirus* game = startGame(3);
    ASSERT_NE(game->getGuidePicture(), nullptr);
    EXPECT_TRUE(game->getGuideSkeleton()->isVisible());
    runSeconds(1);
    EXPECT_GT(game->getGuidePicture()->getScale(), 1.5f);  // follows the grown brush

    // 45 is the middle of the 90-wide window, so rounding cannot turn this into a miss.
    tapLanding(game, 45);
    const float tapped = game->getTapPercentage();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("bridge_virus_game_guide", false));
    EXPECT_EQ(game->getGuidePicture(), nullptr);
    EXPECT_FALSE(game->getGuideSkeleton()->isVisible());
    EXPECT_FALSE(game->isInputOpen());
    runSeconds(1);
    // The brush turns evenly from -90 to 0 in 2 s, so halfway through it stands at -45.
    EXPECT_NEAR(game->getBrushes().back()->getRotation(), -45, 2);
    EXPECT_FLOAT_EQ(game->getBrushBars().back()->getPercentage(), tapped);  // no longer swinging
    tapAt(Vec2(375, 600));  // refused
    EXPECT_FLOAT_EQ(game->getTapPercentage(), tapped);
    runSeconds(1);
    EXPECT_FLOAT_EQ(game->getBrushes().back()->getRotation(), 0);
}

TEST_F(BridgeVirusTest, LaterStartsShowNoGuide) {
    // The flag must be stored before the game starts, because the guide is decided while it is
    // being built.
    UserDefault::getInstance()->setBoolForKey("bridge_virus_game_guide", true);
    BridgeVirus* game = startGame(3);
    EXPECT_EQ(game->getGuidePicture(), nullptr);
    EXPECT_FALSE(game->getGuideSkeleton()->isVisible());
}

TEST_F(BridgeVirusTest, ACrossingHealsTheToothScrollsOnAndDrawsANewGap) {
    BridgeVirus* game = startGame(3);
    tapLanding(game, 45);
    runSeconds(kDrop + kSlack);
    // The crossing counts as soon as the brush lies flat, before the walk and the fight have been
    // played.
    EXPECT_EQ(game->getStage(), 1);
    EXPECT_EQ(game->getHeartsLeft(), 3);
    runSeconds(1 + kSlack);
    EXPECT_NEAR(game->getLevelBar()->getPercentage(), 100.0f / 3, 0.5f);
    // Drop, walk and fight take 2 + 1.5 + 2.5 = 6 s. The waits so far add up to 7.2 s, which is
    // inside the scroll that follows, so the new tooth exists but taps are still refused.
    runSeconds(kWalk + kWonFight);
    ASSERT_EQ(game->getTeeth().size(), 2u);
    EXPECT_EQ(game->currentTooth(), game->getTeeth().at(0));
    EXPECT_FALSE(game->isInputOpen());  // scrolling
    runSeconds(2 + kSlack);
    EXPECT_TRUE(game->isInputOpen());
    // The reached tooth stands where the start tooth stood on screen.
    EXPECT_NEAR(game->currentTooth()->convertToWorldSpace(Vec2()).x, 375 - 255, 1);
    // Each new brush starts 65 to the right of the tooth the doctor stands on.
    EXPECT_FLOAT_EQ(game->getBrushes().back()->getPositionX(), game->currentTooth()->getPositionX() + 65);
}

TEST_F(BridgeVirusTest, TooShortFallsAndTooLongLosesTheFightEachCostingAHeartOnTheSameGap) {
    BridgeVirus* game = startGame(3);
    const float toothX = game->targetTooth()->getPositionX();
    const float startY = game->getDoctor()->getPositionY();

    // The heart is lost when the brush lands, at 2 s, but the picture changes only when the retry
    // begins. Until then the doctor walks for 1.5 s, plays the lost animation for 0.5 s and falls
    // for 1 s, so the retry comes at 5 s. The check at 4.6 s catches him in mid-fall.
    tapLanding(game, 91);  // just short of the window
    runSeconds(kDrop + kSlack);
    EXPECT_EQ(game->getHeartsLeft(), 2);
    EXPECT_TRUE(game->getFullHearts().at(2)->isVisible());  // shown only at the retry
    runSeconds(kWalk + kLost3 + 0.5f);
    EXPECT_LT(game->getDoctor()->getPositionY(), startY - 400);  // dropping off the screen
    runSeconds(0.5f + kSlack);
    EXPECT_TRUE(game->isInputOpen());
    EXPECT_FALSE(game->getFullHearts().at(2)->isVisible());
    EXPECT_FLOAT_EQ(game->getDoctor()->getPositionY(), startY);
    EXPECT_FLOAT_EQ(game->getBrushes().back()->getRotation(), -90);
    EXPECT_EQ(game->getTeeth().size(), 1u);
    // A failure keeps the target where it was; a new gap is drawn only after a crossing.
    EXPECT_FLOAT_EQ(game->targetTooth()->getPositionX(), toothX);

    tapLanding(game, -1);  // just past the tooth
    // 2 + 1.5 + 1.6 = 5.1 s until the retry, and the wait is 5.3 s.
    runSeconds(kDrop + kWalk + kLostFight + 2 * kSlack);
    EXPECT_EQ(game->getHeartsLeft(), 1);
    EXPECT_TRUE(game->isInputOpen());
    EXPECT_FALSE(game->getFullHearts().at(1)->isVisible());
    EXPECT_EQ(game->getStage(), 0);
    // The retry leaves one brush in place, and the failed one is not kept beside it.
    EXPECT_EQ(game->getBrushes().size(), 1u);
}

TEST_F(BridgeVirusTest, ThirdFailureEndsInTheGameOverPopup) {
    BridgeVirus* game = startGame(3);
    for (int i = 0; i < 3; ++i) {
        // 200 before the tooth is far outside the window, so each round ends in a fall after 5 s.
        // The hearts go out from the last index to the first.
        tapLanding(game, 200);
        runSeconds(kDrop + kWalk + kFall + 2 * kSlack);
    }
    EXPECT_TRUE(game->isEnded());
    EXPECT_FALSE(game->getFullHearts().at(0)->isVisible());
    ASSERT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(game->getPopupComplete(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_BridgeVirut_lost"), 1);
    EXPECT_FALSE(Lib::is_win_game);
    tapAt(Vec2(375, 600));  // an ended game takes no tap
    EXPECT_EQ(game->getHeartsLeft(), 0);
}

// The third fall was on its way when the player quit: the game being left
// shows no game-over popup and plays no lose sound over the menu.
TEST_F(BridgeVirusTest, AFallPendingWhenThePlayerLeavesEndsNothing) {
    BridgeVirus* game = startGame(3);
    RefPtr<BridgeVirus> keep(game);  // past its scene's end
    for (int i = 0; i < 2; ++i) {
        tapLanding(game, 200);
        runSeconds(kDrop + kWalk + kFall + 2 * kSlack);
    }
    tapLanding(game, 200);
    // Stops 0.25 s before the third fall would end the game. The 0.45 s run after leaving then
    // carries the clock past that moment.
    runSeconds(kDrop + kWalk + kFall - 0.25f);
    ASSERT_FALSE(game->isEnded());
    game->outGame();
    game->getPopupOutGame()->outGame();
    runSeconds(0.45f);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("audio", "sounds/lose_game.mp3"), 0);
    EXPECT_EQ(count("analytics", "minigame_BridgeVirut_lost"), 1) << "only the popup's";
}

TEST_F(BridgeVirusTest, LastCrossingWinsIntoTheCompletePopupOnEitherRoad) {
    for (bool characterRoad : {true, false}) {
        SCOPED_TRACE(characterRoad);
        if (characterRoad) {
            enterCharacterRoad();
        } else {
            enterUnlockRoad();
        }
        BridgeVirus* game = startGame(1);
        tapLanding(game, 0);  // exactly at the tooth still crosses
        // The win is due at 2 + 1.5 + 2.5 = 6 s. The first check is at 5.8 s and the second at 6.1
        // s.
        runSeconds(kDrop + kWalk + kWonFight - 2 * kSlack);
        EXPECT_EQ(game->getPopupComplete(), nullptr);
        runSeconds(3 * kSlack);
        EXPECT_FLOAT_EQ(game->getLevelBar()->getPercentage(), 100);
        ASSERT_NE(game->getPopupComplete(), nullptr);
        EXPECT_TRUE(game->isEnded());
        EXPECT_TRUE(Lib::is_win_game);
        // The same win is recorded in a different flag on each road, and the other road's flag
        // must stay false.
        EXPECT_EQ(Lib::check_done_game, characterRoad);
        EXPECT_EQ(Lib::unlock_tool, !characterRoad);
    }
    // The log is kept across both rounds, so this is one win for each road.
    EXPECT_EQ(count("analytics", "minigame_BridgeVirut_win"), 2);
}

TEST_F(BridgeVirusTest, BackButtonOpensTheLeaveGamePopupWhileTheGameRunsOn) {
    BridgeVirus* game = startGame(3);
    game->outGame();
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    // This popup does not stop time. The swing is in its growing half for the first 2 s, so half a
    // second later the percentage must be higher.
    EXPECT_FLOAT_EQ(timeScale(), 1);
    ProgressTimer* bar = game->getBrushBars().back();
    const float before = bar->getPercentage();
    runSeconds(0.5f);
    EXPECT_GT(bar->getPercentage(), before);
}

TEST_F(BridgeVirusTest, ReplayLogsItsEventAndFadesToANewGame) {
    BridgeVirus* game = startGame(3);
    game->replayGame();
    runSeconds(1);
    EXPECT_EQ(count("analytics", "minigame_BridgeVirus_btn_replay"), 1);
    // The new layer is of the same class, so the logged event is what shows that the replay went
    // through.
    EXPECT_EQ(runningLayerClass(), "BridgeVirus");
}

}  // namespace
