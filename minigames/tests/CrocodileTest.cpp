/*
 * Plays the crocodile tooth game with taps at window points and stepped time, then reads the
 * result from the game's getters, the Lib globals and the counted trace of logs, sounds and
 * analytics. The fixture puts the scene file, pictures and stored guide key in place first,
 * because startGame builds the game from them. The draw of right and wrong teeth is not fixed
 * here, so tests that press teeth pick them from the game's own target order. Timed steps are
 * checked shortly before and after the expected moment, and presses are spaced so that the hand is
 * free again for the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorGameTestSupport.h"
#include "collection/PopupComplete.h"
#include "core/director/TransitionFade.h"
#include "core/events/InputQueue.h"
#include "core/scene/Layer.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupOutGame.h"
#include "image/Texture2D.h"
#include "label/Label.h"
#include "minigames/Crocodile.h"
#include "minigames/PopupGameOver.h"
#include "ui/Button.h"

using namespace engine;

// The crocodile game on its committed scene file in a 750 x 1334 window
// (layout scale 1, the scene root's points are window points), on the
// character road, with the guide already closed once unless a test says so.
class CrocodileTest : public EditorGameTest {
protected:
    // The base set-up comes first and the game's own files and globals are laid over it, all
    // before a test calls startGame.
    void SetUp() override {
        EditorGameTest::SetUp();
        writeMenuPictures();
        copySceneFile("res/CSB/Crocodile/Crocodile.csb");
        for (const char* picture : {"bg", "crocodile", "hand", "finger1", "finger2", "boom_effect", "mount_sleep",
                                    "mount_wakeup", "ball", "ball_bom", "icon_teeth"})
            writePicture(std::string("CrocodileMini/") + picture + ".png", 60, 60);
        writePicture("CrocodileMini/teeth1.png", 80, 100);
        writePicture("CrocodileMini/teeth2.png", 80, 100);
        writePicture("CrocodileMini/guide_icon.png", 100, 100);
        writePicture("CrocodileMini/Guide/shadow.png", 200, 80);
        for (const char* picture : {"no1", "no2", "yes1", "yes2"})
            writePicture(std::string("CrocodileMini/Guide/") + picture + ".png", 372, 287);
        writePicture("CatchVirus/time_icon.png", 80, 80);
        writePicture("CatchVirus/back_bt.png", 100, 100);
        writePicture("CatchVirus/time_bg.png", 300, 90);
        resources.write("sounds/bg_music_crocodile_game.mp3", "x");
        Lib::index_game = 6;
        // Marks the guide as seen, so the colour flash starts with the scene. A test that wants
        // the guide must store false again before startGame.
        UserDefault::getInstance()->setBoolForKey(Crocodile::kGuideKey, true);
    }

    // runScene also steps one frame, so the game is on stage when this returns. The result is null
    // if the scene's first child is not a Crocodile.
    Crocodile* startGame() { return mainLayer<Crocodile>(runScene(Crocodile::createScene())); }

    // A button's own position can be tapped directly, because the buttons are laid at the window
    // points of their teeth; the build test checks this.
    static Vec2 toothPoint(Crocodile* game, int number) {
        return game->getToothButtons().at(static_cast<size_t>(number))->getPosition();
    }
    // The i-th right (0..6) or wrong (0..2) tooth of the drawn order.
    static int rightTooth(Crocodile* game, int i) { return game->getTargetOrder().at(static_cast<size_t>(3 + i)); }
    // The first three entries of the order are the wrong teeth and the other seven the right ones.
    // rightTooth(game, 6) therefore reads entry 9, the last, and an index of 7 would make at()
    // throw.
    static int wrongTooth(Crocodile* game, int i) { return game->getTargetOrder().at(static_cast<size_t>(i)); }
    static void press(Crocodile* game, int number) { tapAt(toothPoint(game, number)); }
    // White means untinted. One coloured tooth is enough for false, so a false result does not say
    // that the whole flash is still showing.
    static bool allWhite(Crocodile* game) {
        for (Sprite* tooth : game->getToothSprites())
            if (tooth->getColor() != Color3B(255, 255, 255)) return false;
        return true;
    }
    // The flash logs one such line for each of the ten teeth, so 10 stands for one flash and a
    // second one would raise it to 20.
    int targetLogs() const { return count("log", "TARGET :"); }
};

TEST_F(CrocodileTest, BuildLaysTheTeethButtonsControlsAndScore) {
    // The fixture has already stored 6, so the value is spoilt here to show that building the game
    // sets it.
    Lib::index_game = 0;
    Crocodile* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Lib::index_game, 6);
    EXPECT_FLOAT_EQ(game->getLayoutScale(), 1);
    // Both sizes give 1.5. The first is 1125 / 750; the second is wider than nine by sixteen, and
    // 2000 * 9 / 16 is again 1125.
    EXPECT_FLOAT_EQ(Crocodile::layoutScaleFor(Size(1125, 2000)), 1.5f);
    EXPECT_FLOAT_EQ(Crocodile::layoutScaleFor(Size(2000, 2000)), 1.5f);
    ASSERT_EQ(game->getToothButtons().size(), 10u);
    for (int k = 0; k < 10; ++k) {
        Button* button = game->getToothButtons()[static_cast<size_t>(k)];
        Sprite* tooth = game->getToothSprites()[static_cast<size_t>(k)];
        EXPECT_EQ(button->getName(), "teeth" + std::to_string(k));
        EXPECT_EQ(tooth->getName(), button->getName());
        EXPECT_EQ(button->getLocalZOrder(), 20);
        // The button is fully transparent and lies on the tooth picture, so the player sees the
        // sprite while the button takes the touch. Their places must agree or taps would miss the
        // visible tooth.
        EXPECT_EQ(button->getOpacity(), 0);
        EXPECT_EQ(button->getPosition(), tooth->convertToWorldSpaceAR(Vec2::ZERO));
    }
    // Sorting works on a copy and leaves the game's order alone. Equality with 0 to 9 shows that
    // each tooth is drawn once, with no gap and no duplicate.
    std::vector<int> order = game->getTargetOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(game->getBackButton()->getName(), "btnBack");
    EXPECT_EQ(game->getBackButton()->getPosition(), Vec2(100, 1334 - 50 - 20));
    EXPECT_EQ(game->getGuideButton()->getName(), "btnGuide");
    // The guide button mirrors the back button: 750 - 100 = 650, at the same height of 1334 - 50 -
    // 20 = 1264.
    EXPECT_EQ(game->getGuideButton()->getPosition(), Vec2(650, 1264));
    EXPECT_EQ(game->getScoreLabel()->getString(), "0/7");
    EXPECT_FALSE(game->getSceneRoot()->getChildByName("time_bg")->isVisible());
    EXPECT_EQ(game->getHand()->getChildByName("boom_effect")->getOpacity(), 0);
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_crocodile_game.mp3","loop":true,"volume":0.8)"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_Crocodile_start"}));
    EXPECT_EQ(count("screen", R"("name":"Crocodile_scene","class":"Crocodile_scene")"), 1);
    EXPECT_TRUE(logged("LIST SP: 10"));
    EXPECT_TRUE(logged("LIST SP: teeth9"));
}

TEST_F(CrocodileTest, TheFlashShowsThreeRedAndSevenGreenForASecond) {
    Crocodile* game = startGame();
    for (int i = 0; i < 10; ++i) {
        // The colour goes by the place in the drawn order, not by the tooth's number, so the
        // sprite has to be looked up through the order.
        const int number = game->getTargetOrder()[static_cast<size_t>(i)];
        const Color3B expected = i < 3 ? Color3B(255, 0, 0) : Color3B(0, 255, 0);
        EXPECT_EQ(game->getToothSprites()[static_cast<size_t>(number)]->getColor(), expected) << number;
        EXPECT_TRUE(logged("TARGET :" + std::to_string(number)));
    }
    EXPECT_EQ(targetLogs(), 10);
    // 0.9 s is still inside the second of colour and 1.1 s is past it. The tenth on either side
    // keeps a frame more or less from deciding the test.
    runSeconds(0.9f);
    EXPECT_FALSE(allWhite(game));
    runSeconds(0.2f);
    EXPECT_TRUE(allWhite(game));
}

TEST_F(CrocodileTest, TheFirstGuideTakesEveryTouchAndItsCloseStoresTheKeyBeforeTheFlash) {
    UserDefault::getInstance()->setBoolForKey(Crocodile::kGuideKey, false);
    Crocodile* game = startGame();
    // Position zero is the open guide. Once closed, it rests at the guide button's position, as
    // the next test checks.
    EXPECT_EQ(game->getGuideLayer()->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(allWhite(game));
    EXPECT_EQ(targetLogs(), 0);
    // A tap on a tooth is the shadow's: it presses nothing and closes the guide.
    traceLines.clear();
    press(game, rightTooth(game, 0));
    EXPECT_EQ(game->getRightCount(), 0);
    EXPECT_FALSE(game->isBusy());
    EXPECT_FALSE(logged("btn: "));
    // The default passed is false, so true can come only from a stored value.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(Crocodile::kGuideKey, false));
    EXPECT_EQ(count("store", R"("op":"flush")"), 1) << "stored at once";
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
    EXPECT_EQ(targetLogs(), 0);
    // The flash waits until the guide has closed. After 1.02 s it has begun, and its second of
    // colour is not yet over, so the teeth cannot all be white.
    runSeconds(1.02f);
    EXPECT_EQ(targetLogs(), 10);
    EXPECT_FALSE(allWhite(game));
}

TEST_F(CrocodileTest, TheGuideButtonReopensTheGuideAndClosingItFlashesNothing) {
    Crocodile* game = startGame();
    // Lets the opening flash finish, so any colour or new TARGET line found later could come only
    // from closing the guide.
    runSeconds(1.1f);
    tapAt(game->getGuideButton()->getPosition());
    EXPECT_EQ(game->getGuideLayer()->getPosition(), Vec2::ZERO);
    tapAt(game->getBackButton()->getPosition());
    EXPECT_FALSE(game->getPopupOutGame()->isVisible()) << "the shadow takes the tap and closes the guide";
    // The first guide's flash had begun 1.02 s after its closing tap, so 1.2 s is long enough for
    // a second flash to show up in the log count if there were one.
    runSeconds(1.2f);
    EXPECT_EQ(game->getGuideLayer()->getPosition(), game->getGuideButton()->getPosition());
    EXPECT_EQ(targetLogs(), 10) << "only the first flash";
    EXPECT_TRUE(allWhite(game));
    // Shows that a closed guide no longer takes the touches meant for the teeth.
    press(game, rightTooth(game, 0));
    runSeconds(0.5f);
    EXPECT_EQ(game->getRightCount(), 1);
}

TEST_F(CrocodileTest, ARightPressSendsTheHandAndCountsWhenItArrives) {
    Crocodile* game = startGame();
    const int first = rightTooth(game, 0);
    press(game, first);  // during the flash
    EXPECT_TRUE(logged("DUNG"));
    EXPECT_TRUE(logged("btn: teeth" + std::to_string(first)));
    EXPECT_EQ(count("audio", "Sound/sfx_wing.mp3"), 1);
    EXPECT_TRUE(game->isBusy());
    // The wing sound stands for an accepted press. Its count stays at 1, so a press made while
    // busy is dropped and not kept for later.
    press(game, rightTooth(game, 1));
    EXPECT_EQ(count("audio", "Sound/sfx_wing.mp3"), 1) << "ignored while the hand is on its way";
    // The count rises when the hand arrives, within 0.4 s, but the game stays busy until the hand
    // is done, here checked after 0.85 s. Waiting for the score alone is not enough before the
    // next press.
    runSeconds(0.4f);
    EXPECT_EQ(game->getRightCount(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1/7");
    EXPECT_EQ(count("audio", "Sound/TakeFish.mp3"), 1);
    Sprite* tooth = game->getToothSprites()[static_cast<size_t>(first)];
    ASSERT_NE(tooth->getTexture(), nullptr);
    // Looks for the tail of the path, since the texture's path may have a resource folder in
    // front.
    EXPECT_NE(tooth->getTexture()->getPath().find("CrocodileMini/teeth2.png"), std::string::npos);
    runSeconds(0.45f);
    EXPECT_FALSE(game->isBusy());
    press(game, first);
    EXPECT_EQ(count("audio", "Sound/sfx_wing.mp3"), 1) << "a right tooth takes one press";

    // Only the touch's start counts: dragged off the tooth, it still counts.
    touch(toothPoint(game, rightTooth(game, 1)), Vec2(375, 1000));
    runSeconds(0.9f);
    EXPECT_EQ(game->getRightCount(), 2);
}

TEST_F(CrocodileTest, TheSeventhRightPressWinsAndTheWinPopupFollowsTwoSecondsLater) {
    Crocodile* game = startGame();
    for (int i = 0; i < 7; ++i) {
        press(game, rightTooth(game, i));
        // 0.9 s lets the hand finish. With a shorter wait the next press could fall in the busy
        // time and be ignored, and the count would not reach seven.
        runSeconds(0.9f);
    }
    EXPECT_EQ(game->getRightCount(), 7);
    EXPECT_TRUE(game->isWinFlag());
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_TRUE(Lib::is_done_achivement);
    EXPECT_TRUE(logged("YOU WIN !"));
    for (Button* button : game->getToothButtons()) EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_EQ(game->getPopupComplete(), nullptr);
    // The seventh count came within 0.4 s of its press, so at least 0.5 s of the two-second delay
    // has passed already; 0.5 + 1.6 = 2.1 s takes it over the end.
    runSeconds(1.6f);
    ASSERT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_Crocodile_win"), 1);
    // A quit after the win runs the same end, which acts once.
    game->setOutGame();
    EXPECT_EQ(count("analytics", "minigame_Crocodile_win"), 1);
}

TEST_F(CrocodileTest, AWrongPressBitesWithTheVariantOfItsToothAndLosesTwoAndAHalfSecondsLater) {
    // What the bite must look like for one tooth: where the hand ends, and how its effect is
    // turned and placed.
    struct Case {
        int tooth;
        Vec2 handAt;
        float rotation;
        Vec2 effectAt;
    };
    for (const Case& c : {Case{2, Vec2(333, 640), 56, Vec2(204, 524)}, Case{8, Vec2(635, 332), 0, Vec2(219, 529)}}) {
        SCOPED_TRACE(c.tooth);
        // Both cases run in one test, so the trace and log start empty for each game; otherwise
        // the counts of 1 below would also take in the first game.
        traceLines.clear();
        log.clear();
        Crocodile* game = startGame();
        const std::string name = "teeth" + std::to_string(c.tooth);
        // The end and the bite are called directly, because a press would need teeth 2 and 8 to be
        // among the wrong ones of this draw.
        game->isLose();
        game->isWrong(name, game->getSceneRoot()->getChildByName(name)->getPosition());
        EXPECT_TRUE(logged("YOU LOSE !"));
        EXPECT_FALSE(game->getBubble()->isVisible());
        for (Button* button : game->getToothButtons()) EXPECT_FALSE(button->isTouchEnabled());
        runSeconds(0.6f);
        Node* hand = game->getHand();
        EXPECT_EQ(hand->getPosition(), c.handAt);
        Node* boom = hand->getChildByName("boom_effect");
        EXPECT_FLOAT_EQ(boom->getRotation(), c.rotation);
        EXPECT_EQ(boom->getPosition(), c.effectAt);
        EXPECT_TRUE(game->getSceneRoot()->getChildByName("mount_wakeup")->isVisible());
        EXPECT_FALSE(game->getSceneRoot()->getChildByName("mount_sleep")->isVisible());
        EXPECT_EQ(count("audio", "Sound/sfx_hit.mp3"), 1);
        // 0.6 + 1.8 = 2.4 s is just short of the delay of two and a half seconds, and the next 0.2
        // s brings it to 2.6 s.
        runSeconds(1.8f);
        EXPECT_EQ(game->getPopupGameOver(), nullptr);
        runSeconds(0.2f);
        EXPECT_NE(game->getPopupGameOver(), nullptr);
        EXPECT_EQ(count("analytics", "minigame_Crocodile_lost"), 1);
    }
}

TEST_F(CrocodileTest, AWrongPressAfterRightOnesKeepsTheCountAndStopsEveryTooth) {
    Crocodile* game = startGame();
    press(game, rightTooth(game, 0));
    runSeconds(0.9f);
    press(game, wrongTooth(game, 0));
    EXPECT_TRUE(logged("SAI"));
    EXPECT_EQ(count("audio", "Sound/fail.mp3"), 1);
    EXPECT_TRUE(game->isBusy());
    // This tooth is a right one, yet the wrong press before it has ended the choosing, so the
    // count stays at 1.
    press(game, rightTooth(game, 1));
    EXPECT_EQ(game->getRightCount(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1/7");
    // One line for the right press and one for the wrong one; the third press does not get as far
    // as the log.
    EXPECT_EQ(count("log", "btn: "), 2);
}

// The quit popup leaves the game running; leaving through it cancels the
// pending end, which would open a second popup over the leaving scene.
TEST_F(CrocodileTest, TheQuitPopupLeavesTheGameRunningAndLeavingCancelsThePendingEnd) {
    Crocodile* game = startGame();
    // Without this reference the game could be freed with its scene, and the getters read at the
    // end of the test would touch freed memory.
    RefPtr<Crocodile> keep(game);  // past its scene's end
    // Starts the end that comes 2.5 s later, which the rest of the test is timed against.
    press(game, wrongTooth(game, 0));
    tapAt(game->getBackButton()->getPosition());
    PopupOutGame* popup = game->getPopupOutGame();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    popup->cancel();
    game->resumeGame();
    runSeconds(1.5f);
    EXPECT_EQ(game->getHand()->getChildByName("boom_effect")->getOpacity(), 0) << "the bite ran under the popup";

    runSeconds(0.7f);
    // About 2.2 s have passed since the wrong press. Leaving now puts the 2.5 s mark inside the
    // fade, and the 0.6 s below runs beyond it.
    game->outGame();
    popup->outGame();  // the pending end falls in the fade out of the game
    runSeconds(0.6f);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("audio", "sounds/lose_game.mp3"), 0);
    // Leaving through the popup logs the loss once. A count of 2 would mean that the pending end
    // had run as well.
    EXPECT_EQ(count("analytics", "minigame_Crocodile_lost"), 1) << "only the popup's";
}

TEST_F(CrocodileTest, ReplayFadesToANewGameInATenthOfASecond) {
    Crocodile* game = startGame();
    game->replayGame();
    EXPECT_EQ(count("analytics", "minigame_Crocodile_btn_replay"), 1);
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"Crocodile","transition":"fade","duration":0.1)"), 1);
    // Twice the length of the fade, so the running scene is the new game's and no longer the
    // transition.
    runSeconds(0.2f);
    Crocodile* next = mainLayer<Crocodile>(Director::getInstance()->getRunningScene());
    ASSERT_NE(next, nullptr);
    // Compares addresses and reads nothing from the old game, which may be gone with its scene by
    // now.
    EXPECT_NE(next, game);
}

// A game still fading in is on stage: its pending end goes ahead.
TEST_F(CrocodileTest, APendingEndDuringTheGamesOwnFadeInGoesAhead) {
    // The first game is there only to give the fade a scene to start from.
    startGame();
    Scene* scene = Crocodile::createScene();
    Crocodile* game = mainLayer<Crocodile>(scene);
    // A fade of 3 s outlasts the 2.5 s delay of the end, so the popup has to open while the
    // transition is still running.
    Director::getInstance()->replaceScene(TransitionFade::create(3, scene));
    runFrames(1);
    game->isLose();
    runSeconds(2.6f);
    // Proves that the fade is still on at 2.6 s. If it were over, the popup check below would say
    // nothing about a game fading in.
    ASSERT_NE(Director::getInstance()->getRunningTransition(), nullptr);
    EXPECT_NE(game->getPopupGameOver(), nullptr);
}
