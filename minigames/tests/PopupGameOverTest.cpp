/*
 * Exercises the popup that a lost mini-game puts up. A test sets the shared statics of Lib, starts
 * a probe game, makes it lose through lose() and then drives the popup's buttons directly. What
 * happened is read from two places: the calls the probe recorded, and the logged audio, analytics,
 * ad and scene entries counted by text. The statics must be set before the loss, since the tests
 * expect the popup's texts and title picture to reflect them. Timed effects show up after the test
 * has run the clock forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "core/events/InputQueue.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "label/Label.h"
#include "minigames/PopupGameOver.h"
#include "ui/Button.h"

using namespace engine;

class PopupGameOverTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        writeMenuPictures();
    }

    // Goes through the game's own gameOver(), so the popup is built as in play and not by the
    // test. The pointer is the one the game holds, which the tests use to check for null.
    PopupGameOver* lose(ProbeMiniGame* game) {
        game->gameOver();
        return game->getPopupGameOver();
    }
};

TEST_F(PopupGameOverTest, ScorePanelsNumbersAndSuffixByGame) {
    struct Case {
        int index;
        const char* bestKey;
        bool shown;
        const char* score;
        const char* best;
    };
    // The panels depend on the game's index. With a current score of 5 and a stored best of 7,
    // game 1 shows "5/20" and "7/20" and game 3 shows "5/10" and "7/10". Game 2 has no target: its
    // score label still gets the bare "5", but the panels and labels are hidden.
    const std::vector<Case> cases = {
        {1, "CATCHVIRUSGAME", true, "5/20", "7/20"}, {5, "HITVIRUSGAME", true, "5/20", "7/20"},
        {3, "FLAPLYGAME", true, "5/10", "7/10"},     {4, "XAYTHAPGAME", true, "5/10", "7/10"},
        {2, "", false, "5", ""},                     {6, "", false, "5", ""},
        {7, "", false, "5", ""},                     {8, "", false, "5", ""},
        // Outside 1..8: the panels with the plain score and no best.
        {9, "", true, "5", ""},
    };
    for (const Case& c : cases) {
        // An empty key marks a game without a best score here, so nothing is stored for it.
        if (*c.bestKey) UserDefault::getInstance()->setIntegerForKey(c.bestKey, 7);
        Lib::index_game = c.index;
        Lib::string_score_current = "5";
        PopupGameOver* popup = lose(startProbe());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getScoreLabel()->getString(), c.score) << "game " << c.index;
        EXPECT_EQ(popup->getBestScoreLabel()->getString(), c.best) << "game " << c.index;
        // The four nodes have to agree, so a panel can't stay up without its number or the other
        // way round.
        for (Node* node : std::initializer_list<Node*>{popup->getLeftScorePanel(), popup->getRightScorePanel(),
                                                       popup->getScoreLabel(), popup->getBestScoreLabel()})
            EXPECT_EQ(node->isVisible(), c.shown) << "game " << c.index;
    }
    // The log gathers over the whole loop, so nine cases must leave nine losing sounds, one for
    // each popup.
    EXPECT_EQ(count("audio", "sounds/lose_game.mp3"), static_cast<int>(cases.size()));
}

TEST_F(PopupGameOverTest, BestScoreNeverWrittenReadsZero) {
    Lib::index_game = 3;
    Lib::string_score_current = "2";
    PopupGameOver* popup = lose(startProbe());
    EXPECT_EQ(popup->getBestScoreLabel()->getString(), "0/10");
    // The two panels meet at the centre line, the buttons stand under them.
    EXPECT_FLOAT_EQ(popup->getLeftScorePanel()->getBoundingBox().getMaxX(), 375);
    EXPECT_FLOAT_EQ(popup->getRightScorePanel()->getBoundingBox().getMinX(), 375);
    EXPECT_EQ(popup->getBackButton()->getPositionX(), popup->getLeftScorePanel()->getPositionX());
    EXPECT_EQ(popup->getReplayButton()->getPositionX(), popup->getRightScorePanel()->getPositionX());
}

TEST_F(PopupGameOverTest, TitlePictureByTheUnchangedLanguageCode) {
    // The code goes into the picture's path as it stands: "it" gives "it.png".
    Lib::string_language = "it";
    PopupGameOver* popup = lose(startProbe());
    EXPECT_EQ(popup->getTitle()->getResourceName(), "images/gameover_title/it.png");
}

TEST_F(PopupGameOverTest, BackLeavesForANewMenuOnceAndThenOnlyClicks) {
    ProbeMiniGame* game = startProbe();
    PopupGameOver* popup = lose(game);
    popup->outGame();
    // The first call has already used up the popup's one action. This second one still clicks and
    // logs but starts no further fade, while the refused replay after it adds no click, hence two
    // clicks and one transition.
    popup->outGame();
    popup->replayGame();
    EXPECT_FALSE(popup->canAct());
    EXPECT_EQ(game->calls, std::vector<std::string>{"soundOffBg"});
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 2);
    EXPECT_EQ(count("analytics", "PopupGameOver_out_game_click"), 2);
    EXPECT_EQ(count("ad", "\"op\":\"show\""), 0);
    EXPECT_EQ(count("scene", "transition\":\"fade\",\"duration\":0.5"), 1);
    // Outlasts the 0.5 second fade, after which the menu is the running scene.
    runSeconds(0.6f);
    EXPECT_EQ(runningLayerClass(), "MenuMiniGame");
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 1);
}

TEST_F(PopupGameOverTest, ReplayFollowsHalfASecondAfterTheInterstitialEventOnce) {
    ProbeMiniGame* game = startProbe();
    PopupGameOver* popup = lose(game);
    // No ad may be shown yet: the event comes at once, inside the request.
    popup->replayGame();
    // The replay is already claimed, so this call does nothing that is heard. The back tap after
    // it clicks without leaving, which makes two clicks in all.
    popup->replayGame();
    popup->outGame();
    EXPECT_TRUE(logged("onAdmobInterstitialEvent at PopupGameOver"));
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 2);  // the replay's and the back tap's
    // The two waits close in on the half second: nothing may have happened at 0.44, and the replay
    // must have run by 0.54.
    runSeconds(0.44f);
    EXPECT_TRUE(game->calls.empty());
    runSeconds(0.1f);
    EXPECT_EQ(game->calls, std::vector<std::string>{"replayGame"});
    // A further interstitial event while the popup is still up replays nothing.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent",
                                                                       const_cast<char*>("0"));
    // Twice the delay, long enough for a second replay to show if the event had started one.
    runSeconds(1);
    EXPECT_EQ(game->calls, std::vector<std::string>{"replayGame"});
}

TEST_F(PopupGameOverTest, AnInterstitialEventWithoutAReplayOnlyResumesTheMusic) {
    ProbeMiniGame* game = startProbe();
    lose(game);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent",
                                                                       const_cast<char*>("0"));
    runSeconds(1);
    // With no replay asked for, the event must neither restart the game nor use up the popup's one
    // action.
    EXPECT_TRUE(game->calls.empty());
    EXPECT_TRUE(game->getPopupGameOver()->canAct());
}

TEST_F(PopupGameOverTest, ShadeKeepsTouchesFromTheGameBelow) {
    ProbeMiniGame* game = startProbe();
    int gameTouches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so a tap that gets this far counts once.
    listener->onTouchBegan = [&gameTouches](Touch*, Event*) {
        ++gameTouches;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
    // The tap before the loss proves that the listener hears this spot. The same tap afterwards
    // must leave the count at 1, which can then be put down to the popup.
    tapAt(Vec2(100, 100));
    EXPECT_EQ(gameTouches, 1);
    lose(game);
    tapAt(Vec2(100, 100));
    EXPECT_EQ(gameTouches, 1);
}
