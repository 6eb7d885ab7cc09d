/*
 * Tests the virus shooting game from its build to its end: the two-minute clock, the spawning from
 * a pool, the aim and beam, the scoring and the ways to finish. Viruses are placed and killed
 * through fixture helpers, so a test can reach a score without waiting for spawns. Score drives
 * the rest: it shortens the spawn interval, wins at the target and decides which popup the end
 * opens. Time is stepped in amounts just before or after an interval, so a check does not hang on
 * a single frame.
 */
#include <set>
#include <utility>
#include <vector>

#include "HitVirusTestSupport.h"
#include "core/actions/DelayTime.h"
#include "core/events/InputQueue.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupOutGame.h"
#include "image/SpriteFrameCache.h"
#include "label/Label.h"
#include "minigames/TeethForHit.h"
#include "ui/Button.h"

using namespace engine;

TEST_F(HitVirusTest, BuildLaysTheArchHidesThePoolAndStartsTheMusicAndTheStartEvent) {
    HitVirus* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Lib::index_game, HitVirus::kGameIndex);
    for (int i = 0; i < 16; ++i) {
        TeethForHit* tooth = game->getTooth(i);
        ASSERT_NE(tooth, nullptr);
        EXPECT_EQ(tooth->getTag(), i);
        EXPECT_EQ(tooth->getLocalZOrder(), LIST_TOOTH_ZORDER[i]);
        // The table holds offsets from the middle of the window, (375, 667), not window points.
        EXPECT_EQ(tooth->getPosition(), Vec2(375, 667) + LIST_TOOTH_POS_HITVIRUS[i]);
        // The same flag has two uses here: it is off on the sixteen teeth and on for the pool's
        // hit flags, where it means that the virus may be hit.
        EXPECT_FALSE(tooth->is_enable_clean);
    }
    EXPECT_EQ(shownViruses(game), 0);
    for (int i = 0; i < HitVirus::kPoolSize; ++i) EXPECT_TRUE(game->getHitFlag(i)->is_enable_clean);
    // The beam's length before stretching; the aim test divides the distance to the tap by it.
    EXPECT_FLOAT_EQ(game->getBeamRestLength(), 100);
    EXPECT_EQ(count("audio", "sounds/bg_music_hit_virus.mp3"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_HitVirus_start"}));
    EXPECT_EQ(count("screen", "HitVirus_scene"), 1);

    // The spawner is never seen. It is a node that carries the spawn timing as a running action,
    // which the end of the game stops.
    Sprite* spawner = game->getSpawner();
    EXPECT_FALSE(spawner->isVisible());
    EXPECT_TRUE(spawner->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("home_button.png")));
    EXPECT_EQ(spawner->getContentSize(), Size(100, 100));
    EXPECT_EQ(spawner->getPosition(), Vec2::ZERO);
    EXPECT_EQ(spawner->getLocalZOrder(), 0);
    EXPECT_EQ(spawner->getParent(), game);
}

TEST_F(HitVirusTest, ClockCountsDownFromTwoMinutesAndEndsInTheGameOverPopup) {
    HitVirus* game = startGame();
    runFrames(1);
    // A few hundredths of a second have been played, so a little under 120 s is left. The clock
    // cuts off fractions and shows 01:59, not 02:00.
    EXPECT_EQ(game->getTimeLabel()->getString(), "01:59");
    // Seconds played so far, and what the clock shows then.
    const std::vector<std::pair<float, std::string>> shown = {
        {50.5f, "01:09"}, {60.5f, "00:59"}, {110.5f, "00:09"}, {119.9f, "00:00"}};
    // Roughly the time of the frames already run. The list holds times since the start, so each
    // wait is the difference from the one before.
    float played = 0.02f;
    for (const auto& [seconds, text] : shown) {
        runSeconds(seconds - played);
        played = seconds;
        EXPECT_EQ(game->getTimeLabel()->getString(), text) << "after " << seconds << " s";
    }
    // At 119.9 s the clock reads 00:00 though a tenth of a second is left, so the text alone does
    // not mean that the game is over.
    EXPECT_FALSE(game->isEnded());
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    runSeconds(0.2f);
    EXPECT_TRUE(game->isEnded());
    EXPECT_EQ(game->getTimeLabel()->getString(), "00:00");
    EXPECT_FALSE(game->getGun()->isVisible());
    EXPECT_EQ(game->getSpawner()->getNumberOfRunningActions(), 0);
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(Lib::string_score_current, "0");
    EXPECT_EQ(count("analytics", "minigame_HitVirus_lost"), 1);
    EXPECT_EQ(count("analytics", "minigame_HitVirus_win"), 0);
    // The clock must stop with the game and not run on below zero.
    const float frozen = game->getTimeLeft();
    runSeconds(1);
    EXPECT_EQ(game->getTimeLeft(), frozen);
}

TEST_F(HitVirusTest, SpawnsOneVirusAnIntervalOnAnotherToothWithAnotherSkin) {
    HitVirus* game = startGame();
    // The interval is 1 s at score 0, so nothing has come at 0.9 s and one virus at 1.1 s.
    runSeconds(0.9f);
    EXPECT_EQ(game->getSpawnCount(), 0);
    runSeconds(0.2f);
    ASSERT_EQ(game->getSpawnCount(), 1);
    // The first spawn takes pool entry 1, on the tooth it drew.
    EXPECT_TRUE(game->getVirus(1)->isVisible());
    EXPECT_EQ(shownViruses(game), 1);
    const int slot = game->getCurrentSlot();
    EXPECT_EQ(game->getVirus(1)->getPosition(), game->getTooth(slot)->getPosition());
    EXPECT_FLOAT_EQ(game->getVirus(1)->getRotation(), static_cast<float>(LIST_TOOTH_ROTATION[slot]));
    EXPECT_EQ(game->getVirus(1)->getLocalZOrder(), 400);

    std::vector<int> slots{slot};
    std::vector<int> skins{game->getCurrentSkin()};
    for (int spawn = 2; spawn <= 10; ++spawn) {
        // Exactly one interval a step, so each check falls about 0.1 s after a spawn, when the
        // previous virus is already hidden.
        runSeconds(1);
        ASSERT_EQ(game->getSpawnCount(), spawn);
        // Shown for one interval: the previous virus is gone, the new one up.
        EXPECT_EQ(shownViruses(game), 1);
        EXPECT_TRUE(game->getVirus(spawn % HitVirus::kPoolSize)->isVisible());
        slots.push_back(game->getCurrentSlot());
        skins.push_back(game->getCurrentSkin());
        EXPECT_EQ(game->getSkinName(), "virus" + std::to_string(game->getCurrentSkin()));
    }
    // Compares neighbours only: a tooth or skin may come back later, but not twice in a row.
    for (size_t i = 1; i < slots.size(); ++i) {
        EXPECT_NE(slots[i], slots[i - 1]);
        EXPECT_NE(skins[i], skins[i - 1]);
        EXPECT_GE(skins[i], 1);
        EXPECT_LE(skins[i], HitVirus::kSkinCount);
    }
}

TEST_F(HitVirusTest, SpawnSkipsAPoolEntryThatIsStillBusy) {
    HitVirus* game = startGame();
    // Entry 1 is dying (a running action) when the first spawn comes.
    game->getVirus(1)->runAction(DelayTime::create(5));
    runSeconds(1.1f);
    // The spawn is counted although nothing was shown. The busy entry loses its turn, and the next
    // spawn moves on to entry 2.
    EXPECT_EQ(game->getSpawnCount(), 1);
    EXPECT_EQ(shownViruses(game), 0);
}

TEST_F(HitVirusTest, QuitPopupPausesOnlyTheClockAndTheSpawning) {
    HitVirus* game = startGame();
    runSeconds(1.1f);
    ASSERT_EQ(game->getSpawnCount(), 1);
    game->outGame();
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    // The pause does not touch the scheduler's speed. The clock and the spawning stop by
    // themselves, which is why running actions go on.
    EXPECT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1);
    const float timeLeft = game->getTimeLeft();
    // Longer than the spawn interval, so a spawner that was still running would have raised the
    // count.
    runSeconds(3);
    EXPECT_EQ(game->getTimeLeft(), timeLeft);
    EXPECT_EQ(game->getSpawnCount(), 1);
    // Running actions go on: the shown virus hid after its interval.
    EXPECT_EQ(shownViruses(game), 0);

    game->getPopupOutGame()->cancel();
    EXPECT_FALSE(game->isPaused());
    // Full second of play after the popup closes. Only bounds are checked, since the moment of the
    // next spawn depends on where the pause cut the interval.
    runSeconds(1);
    EXPECT_LT(game->getTimeLeft(), timeLeft);
    EXPECT_GE(game->getSpawnCount(), 2);
}

TEST_F(HitVirusTest, ATapOnAVirusKillsItScoresAndStoresTheBestScore) {
    HitVirus* game = startGame();
    placeVirus(game, 3, Vec2(375, 400));
    // 5 right of and 10 above the virus's middle, so the hit counts for an area and not just for
    // the exact point.
    tapAt(Vec2(380, 410));
    EXPECT_EQ(game->getLastHitIndex(), 3);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    EXPECT_EQ(Lib::string_score_current, "1");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(HitVirus::kBestScoreKey, 0), 1);
    EXPECT_EQ(count("audio", "Sound/sfx_hit.mp3"), 1);
    EXPECT_EQ(count("audio", "sounds/tool_light_laze.mp3"), 1);
    // The flag goes off with the hit and keeps a dying virus from being scored twice. It comes
    // back on when the virus has hidden, which frees the entry for a new spawn.
    EXPECT_FALSE(game->getHitFlag(3)->is_enable_clean);
    EXPECT_EQ(game->getVirus(3)->getCurrent(0)->getAnimationName(), "die");

    // A second tap on the dying virus only fires the laser.
    tapAt(Vec2(375, 400));
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(count("audio", "sounds/tool_light_laze.mp3"), 2);

    runSeconds(kDieSeconds + 0.05f);
    EXPECT_FALSE(game->getVirus(3)->isVisible());
    EXPECT_TRUE(game->getHitFlag(3)->is_enable_clean);
}

TEST_F(HitVirusTest, ATapOnEmptyGumScoresNothing) {
    HitVirus* game = startGame();
    tapAt(Vec2(375, 400));
    // -1 stands for a shot that met no virus. The laser, its sound and the impact still follow the
    // tap.
    EXPECT_EQ(game->getLastHitIndex(), -1);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(count("audio", "sounds/tool_light_laze.mp3"), 1);
    EXPECT_EQ(game->getImpact()->getPosition(), Vec2(375, 400));
    EXPECT_EQ(game->getGun()->getCurrent(0)->getAnimationName(), "ban");
}

TEST_F(HitVirusTest, GunTurnsTowardsTheTapAndTheBeamReachesFromTheMuzzle) {
    HitVirus* game = startGame();
    // The gun stands at (375, 80) and right is positive: (475, 180) is 100 across and 100 up, so
    // 45 degrees. Points level with the gun give 90 to either side, and the gun's own point, which
    // has no direction, gives -90.
    const std::vector<std::pair<Vec2, float>> aims = {
        {Vec2(475, 180), 45}, {Vec2(275, 180), -45}, {Vec2(375, 600), 0},
        {Vec2(100, 80), -90}, {Vec2(375, 80), -90}, {Vec2(600, 80), 90}};
    for (const auto& [point, angle] : aims) {
        tapAt(point);
        EXPECT_NEAR(game->getAimAngle(), angle, 1e-3) << point.x << "," << point.y;
        EXPECT_NEAR(game->getGun()->getRotation(), angle, 1e-3);
        EXPECT_NEAR(game->getBeam()->getRotation(), angle, 1e-3);
    }
    // Straight up: the muzzle is 115 above the gun, the beam's foot on it and
    // its length the distance to the tap over the rest length of 100.
    tapAt(Vec2(375, 600));
    const Vec2 muzzle(375, 80 + 115);
    // The muzzle is at y 195, so the tap is 600 - 195 = 405 away and the scale is 4.05.
    EXPECT_NEAR(game->getBeam()->getScaleY(), (600 - muzzle.y) / 100, 1e-3);
    const Bone* foot = game->getBeam()->findBone("tia_duoi");
    // Bone places are in the skeleton's own space. Taking the foot through the node's transform
    // shows that it stays on the muzzle even though the stretch also scales the bone's offset.
    const Vec2 footOnScreen = game->getBeam()->convertToWorldSpace(Vec2(foot->getWorldX(), foot->getWorldY()));
    EXPECT_NEAR(footOnScreen.x, muzzle.x, 1e-2);
    EXPECT_NEAR(footOnScreen.y, muzzle.y, 1e-2);
}

TEST_F(HitVirusTest, OnlyOneFingerShootsAtATime) {
    HitVirus* game = startGame();
    InputQueue* input = Director::getInstance()->getInputQueue();
    input->touchDown(1, Vec2(200, 300));
    runFrames(1);
    EXPECT_FALSE(game->isTouchReady());
    // Placed after the first finger's shot, so the second finger's touch is the only one that
    // could kill it.
    placeVirus(game, 0, Vec2(375, 400));
    input->touchDown(2, Vec2(375, 400));
    runFrames(1);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(count("audio", "sounds/tool_light_laze.mp3"), 1);
    input->touchUp(2, Vec2(375, 400));
    input->touchUp(1, Vec2(200, 300));
    runFrames(1);
    EXPECT_TRUE(game->isTouchReady());
    // The same point now scores, so the earlier miss came from the held finger and not from the
    // place.
    tapAt(Vec2(375, 400));
    EXPECT_EQ(game->getScore(), 1);
}

TEST_F(HitVirusTest, SpawnIntervalShortensWithTheScore) {
    HitVirus* game = startGame();
    // Added up, the kills give scores of 10, 11, 29, 30, 49, 50 and 55, on both sides of each
    // change: the interval drops at 11, at 30 and at 50.
    const std::vector<std::pair<int, float>> steps = {{10, 1.0f}, {1, 0.75f}, {18, 0.75f}, {1, 0.5f},
                                                      {19, 0.5f}, {1, 0.4f},  {5, 0.4f}};
    int score = 0;
    for (const auto& [kills, interval] : steps) {
        killViruses(game, kills);
        score += kills;
        ASSERT_EQ(game->getScore(), score);
        EXPECT_FLOAT_EQ(game->getSpawnInterval(), interval) << "at score " << score;
    }
    // The spawner now waits 0.4 s.
    const int spawned = game->getSpawnCount();
    // Room for one interval of 0.4 s but not for two, so exactly one more spawn is due.
    runSeconds(0.42f);
    EXPECT_EQ(game->getSpawnCount(), spawned + 1);
}

TEST_F(HitVirusTest, TwentiethKillWinsAtOnceOnTheCharacterRoadButTheGameRunsOn) {
    HitVirus* game = startGame();
    // One short of the target, so the flags checked next can come only from the twentieth kill.
    killViruses(game, 19);
    EXPECT_FALSE(game->isWon());
    EXPECT_FALSE(Lib::is_win_game);
    killViruses(game, 1);
    EXPECT_TRUE(game->isWon());
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_TRUE(Lib::is_done_achivement);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_FALSE(game->isEnded());
    killViruses(game, 2);
    EXPECT_EQ(game->getScoreLabel()->getString(), "22");

    // A whole game's length, so the clock surely runs out however much time the kills took.
    runSeconds(HitVirus::kPlaySeconds);
    EXPECT_TRUE(game->isEnded());
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(Lib::string_score_current, "22");
    // The win was reached long before the end, yet it is reported once.
    EXPECT_EQ(count("analytics", "minigame_HitVirus_win"), 1);
}

TEST_F(HitVirusTest, TwentiethKillOnTheUnlockRoadUnlocksTheTool) {
    // Moves the game to the other road before it is built. There a win unlocks the tool and leaves
    // the two flags of the character road alone.
    Lib::id_scene = SceneId::TreatmentTeeth;
    Lib::is_playing_game = false;
    HitVirus* game = startGame();
    killViruses(game, HitVirus::kTarget);
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::check_done_game);
    EXPECT_FALSE(Lib::is_done_achivement);
}

TEST_F(HitVirusTest, QuittingAWonGameOpensTheWinPopupAtOnce) {
    HitVirus* game = startGame();
    killViruses(game, HitVirus::kTarget);
    game->outGame();
    // Leaving through the popup ends the game at once, and since the target was reached it counts
    // as a win, not as a loss.
    game->getPopupOutGame()->outGame();
    EXPECT_TRUE(game->isEnded());
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_HitVirus_lost"), 0);
    EXPECT_EQ(count("analytics", "minigame_HitVirus_win"), 1);
    // The clock is over too: the game ends only once.
    runSeconds(HitVirus::kPlaySeconds);
    game->setOutGame();
    // Neither the time that has run out nor a second quit may report the win again.
    EXPECT_EQ(count("analytics", "minigame_HitVirus_win"), 1);
}

TEST_F(HitVirusTest, BestScoreIsWrittenOnlyWhenBeaten) {
    UserDefault::getInstance()->setIntegerForKey(HitVirus::kBestScoreKey, 3);
    HitVirus* game = startGame();
    // Three kills only equal the stored best, and a tie does not write; the fourth beats it.
    killViruses(game, 3);
    EXPECT_EQ(count("store", HitVirus::kBestScoreKey), 1);  // only the fixture's own write
    killViruses(game, 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(HitVirus::kBestScoreKey, 0), 4);
}

TEST_F(HitVirusTest, ReplayStopsTheMusicLogsAndFadesToANewGame) {
    HitVirus* game = startGame();
    game->replayGame();
    // At least one and not exactly one, since other steps of the replay may stop the same music
    // too.
    EXPECT_GE(count("audio", "\"op\":\"stopMusic\",\"file\":\"sounds/bg_music_hit_virus.mp3\""), 1);
    // The new game is built at once and logs its own start.
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_HitVirus_start", "minigame_HitVirus_btn_replay",
                                                  "minigame_HitVirus_start"}));
    // Gives the fade time to finish, so the running scene is the new game's and its first child
    // can be cast.
    runSeconds(0.6f);
    auto* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    auto* replayed = dynamic_cast<HitVirus*>(running->getChildren().at(0));
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed, game);
    EXPECT_EQ(replayed->getScore(), 0);
}
