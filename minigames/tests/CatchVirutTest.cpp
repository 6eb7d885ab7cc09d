/*
 * Plays the claw game frame by frame, from the swinging rope through throw, contact and pull to
 * the bottle, the score and the end at 180 s. The tests either tap the field or drive the doctor
 * directly, and they inject contacts between physics shapes so that a catch does not depend on
 * aim. A finished pull that carried something reaches the game as a custom event, which tests also
 * dispatch by hand to score without a throw. Results are read from the game, from shared static
 * state and from the logs of sounds, events and traces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorGameTestSupport.h"
#include "base/RefPtr.h"
#include "collection/PopupComplete.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventCustom.h"
#include "core/events/EventListenerCustom.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupOutGame.h"
#include "label/Label.h"
#include "minigames/AudioManager.h"
#include "minigames/CatchVirut.h"
#include "minigames/Doctor.h"
#include "minigames/PopupGameOver.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/TextBMFont.h"

using namespace engine;

// The claw game on its committed scene files in a 750 x 1334 window (fit
// scale 1), on the character road, played a frame after its scene runs.
class CatchVirutTest : public EditorGameTest {
protected:
    void SetUp() override {
        EditorGameTest::SetUp();
        writeMenuPictures();
        copySceneFile("res/CSB/CatchVirut/CatchVirut.csb");
        copySceneFile("res/CSB/CatchVirut/Rope.csb");
        writePicture("CatchVirus/bg.png", 75, 133);
        writePicture("CatchVirus/teeth.png", 500, 460);
        writePicture("CatchVirus/virus_holder.png", 86, 86);
        writePicture("CatchVirus/bottle.png", 200, 210);
        writePicture("CatchVirus/bottle_lid.png", 140, 60);
        writePicture("CatchVirus/time_bg.png", 300, 90);
        writePicture("CatchVirus/time_icon.png", 80, 80);
        writePicture("CatchVirus/time_icon2.png", 80, 80);
        writePicture("CatchVirus/back_bt.png", 100, 100);
        writePicture("CatchVirus/rope.png", 8, 64);
        writePicture("CatchVirus/hook.png", 30, 50);
        writePicture("Flap/white2.png", 64, 64);
        resources.write("sounds/bg_music_catch_virus.mp3", "x");
        // The twelve virus skins are the looks a holder can show. Both skeletons also need every
        // mood animation by name, because the tests read back which one is playing.
        std::vector<std::string> skins{"default"};
        for (int i = 1; i <= 12; ++i) skins.push_back("virus" + std::to_string(i));
        writeSkeleton("CatchVirus/virus/virus_anim.json", skins, {"idle", "sad", "smile"});
        writeSkeleton("CatchVirus/doctor/doctor.json", {"default"}, {"idle", "wheel", "sad", "smile"});
        Lib::index_game = 1;
        // The caught virus's name is static state and would otherwise carry over from the test
        // before.
        AudioManager::virutNames.clear();
    }

    CatchVirut* startGame() {
        CatchVirut* game = mainLayer<CatchVirut>(runScene(CatchVirut::createScene()));
        runFrames(1);
        return game;
    }

    // Gives the first shape of the node's body, or null if the node has no body or the body has no
    // shape. The contact test asserts on the result before it injects anything.
    static PhysicsShape* shapeOf(Node* node) {
        PhysicsBody* body = PhysicsBody::getFromNode(node);
        return body && !body->getShapes().empty() ? body->getShapes().at(0) : nullptr;
    }
    // The tests call this after a throw, when the claw axis carries a body.
    static PhysicsShape* clawShape(CatchVirut* game) { return shapeOf(game->getDoctor()->getClawAxis()); }
    // Throws without a tap. The swing is stopped first, so the rope keeps its angle while it
    // grows.
    static void throwClaw(CatchVirut* game) {
        game->getDoctor()->stopShakeActions();
        game->getDoctor()->runRopeThrow();
    }
    // Gives an empty string when there is no skeleton or nothing plays on track 0, so a failed
    // comparison is reported instead of crashing.
    static std::string animationOf(SkeletonAnimation* skeleton) {
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "";
    }
    // Counts the "pullcomplete" dispatches from now on.
    int* countPullCompletes() {
        pulls_ = 0;
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Doctor::kPullComplete, [this](EventCustom* event) {
                ++pulls_;
                const char* text = static_cast<const char*>(event->getUserData());
                pull_payload_ = text ? text : "";
            });
        return &pulls_;
    }
    // Stands for a finished pull with no payload. The game scores it all the same, so tests can
    // reach the bottle without throwing.
    static void dispatchPullComplete() {
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Doctor::kPullComplete, nullptr);
    }

    const Vec2 kField{375, 300};

    std::string pull_payload_;

private:
    int pulls_ = 0;
};

TEST_F(CatchVirutTest, BuildLaysTheFieldTheBodiesAndTheTapCatcher) {
    // Set to another value than the expected 1, to prove that starting the game assigns it.
    Lib::index_game = 0;
    CatchVirut* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Lib::index_game, 1);
    EXPECT_FLOAT_EQ(game->getFitScale(), 1);
    EXPECT_NE(dynamic_cast<PhysicsScene*>(game->getScene()), nullptr);
    // Without gravity the bodies move only where the game puts them.
    EXPECT_EQ(PhysicsWorld::of(game)->getGravity(), Vec2::ZERO);
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_catch_virus.mp3","loop":true,"volume":0.8)"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_CatchVirut_start"}));
    EXPECT_EQ(count("screen", R"("name":"CatchVirut_scene","class":"CatchVirut_scene")"), 1);

    ASSERT_EQ(game->getHolders().size(), 6u);
    for (Node* holder : game->getHolders()) {
        EXPECT_EQ(holder->getName(), "Virut");
        auto* virus = dynamic_cast<SkeletonAnimation*>(holder->getChildByTag(0));
        ASSERT_NE(virus, nullptr);
        // rfind() with position 0 finds a match only at the very start, so this checks the prefix.
        EXPECT_EQ(virus->getName().rfind("virus", 0), 0u);
        EXPECT_EQ(animationOf(virus), "idle");
        PhysicsBody* body = PhysicsBody::getFromNode(holder);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getTag(), CatchVirut::kHolderBodyTag);
        EXPECT_EQ(body->getContactTestBitmask(), 10);
        // A body that is not in the game's world would never report a contact.
        EXPECT_EQ(body->getWorld(), PhysicsWorld::of(game));
    }
    PhysicsBody* edge = PhysicsBody::getFromNode(game->getPanel());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->getTag(), CatchVirut::kPanelBodyTag);
    EXPECT_EQ(game->getDoctor()->getClawAxis()->getTag(), 100);

    Sprite* catcher = game->getTapCatcher();
    EXPECT_EQ(catcher->getName(), "spClickPlay");
    EXPECT_FLOAT_EQ(catcher->getScale(), 200);
    // The back button lies above the tap catcher, 500 against 200, so a tap on the button does not
    // also throw the claw.
    EXPECT_EQ(catcher->getLocalZOrder(), 200);
    EXPECT_EQ(game->getBackButton()->getLocalZOrder(), 500);
    EXPECT_EQ(game->getScoreLabel()->getString(), "0");
    EXPECT_EQ(game->getTargetLabel()->getString(), "/20");
    EXPECT_EQ(game->getTimeLabel()->getString(), "03 : 00");
    EXPECT_EQ(game->getChildByName("mainLayer")->getLocalZOrder(), 1);
    EXPECT_FALSE(game->getChildByName("btnBack")->isVisible());
    EXPECT_EQ(animationOf(game->getDoctor()->getDoctorSkeleton()), "idle");
}

TEST_F(CatchVirutTest, EffectsVolumeFollowsTheSoundSwitch) {
    for (bool on : {false, true}) {
        Lib::enable_sound = on;
        startGame();
        EXPECT_FLOAT_EQ(AudioManager::volume, on ? 1.0f : 0.0f);
    }
}

TEST_F(CatchVirutTest, TheRopeSwingsFromZeroAndEveryTapWhileItChangesIsSwallowed) {
    CatchVirut* game = startGame();
    Doctor* doctor = game->getDoctor();
    Node* rope = doctor->getRope();
    // One full swing takes 4.8 s: 1.2 s from 0 to -70, 2.4 s across to 70 and 1.2 s back to 0. The
    // tolerance covers the angle passed in about one frame.
    runSeconds(1.2f);
    EXPECT_NEAR(rope->getRotation(), -70, 1.5f);
    runSeconds(2.4f);
    EXPECT_NEAR(rope->getRotation(), 70, 1.5f);
    runSeconds(1.2f);
    EXPECT_NEAR(rope->getRotation(), 0, 1.5f);

    // Out of reach of anything, so the rope only grows.
    PhysicsBody::setOnNode(game->getPanel(), nullptr);
    for (Node* holder : game->getHolders()) PhysicsBody::setOnNode(holder, nullptr);
    tapAt(kField);
    EXPECT_TRUE(doctor->isRopeChanging());
    EXPECT_EQ(count("audio", R"("op":"playEffect","file":"Sound/Crane.mp3")"), 1);
    EXPECT_EQ(animationOf(doctor->getDoctorSkeleton()), "wheel");
    PhysicsBody* claw = PhysicsBody::getFromNode(doctor->getClawAxis());
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->getName(), "_MOC");
    const float angle = rope->getRotation();
    const int height = doctor->getRopeHeight();
    // The tap itself already lets the rope grow, so the exact growth is measured from this height.
    EXPECT_GT(height, Doctor::kFirstRopeHeight);
    runFrames(3);
    // Three frames add 30, so the rope grows by 10 a frame.
    EXPECT_EQ(doctor->getRopeHeight(), height + 30);
    EXPECT_FLOAT_EQ(rope->getContentSize().height, static_cast<float>(height + 30));
    EXPECT_FLOAT_EQ(rope->getRotation(), angle) << "the swing is frozen";
    tapAt(kField);
    EXPECT_EQ(count("audio", R"("op":"playEffect","file":"Sound/Crane.mp3")"), 1) << "a tap while growing does nothing";
    // Another throw would show as a second crane sound or a new claw body.
    EXPECT_EQ(PhysicsBody::getFromNode(doctor->getClawAxis()), claw);
}

TEST_F(CatchVirutTest, APullShrinksToExactlySixtyAndTheSwingRestartsFromZero) {
    CatchVirut* game = startGame();
    Doctor* doctor = game->getDoctor();
    int* pulls = countPullCompletes();
    runSeconds(0.5f);
    throwClaw(game);
    // The throw and both pulls each play the crane sound, which makes three.
    doctor->runRopePull();
    doctor->runRopePull();  // a second pull keeps one shrink step running
    EXPECT_EQ(count("audio", R"("op":"playEffect","file":"Sound/Crane.mp3")"), 3);
    // The pull takes the claw's body out of the world, so nothing can be touched on the way back.
    EXPECT_EQ(PhysicsBody::getFromNode(doctor->getClawAxis())->getWorld(), nullptr);
    runFrames(2);
    const int height = doctor->getRopeHeight();
    EXPECT_LT(height, Doctor::kFirstRopeHeight);
    runFrames(1);
    // One running shrink step takes 5 a frame. If the second pull had added another, this would be
    // 10.
    EXPECT_EQ(doctor->getRopeHeight(), height - 5);
    // The limit of 100 frames keeps a rope that never comes to rest from hanging the test; the
    // whole way from 140 to 60 needs only 16 steps.
    int frames = 0;
    while (doctor->isRopeChanging() && frames++ < 100) runFrames(1);
    EXPECT_EQ(doctor->getRopeHeight(), 60);
    EXPECT_FLOAT_EQ(doctor->getRope()->getContentSize().height, 60);
    EXPECT_EQ(*pulls, 0) << "nothing was carried";
    EXPECT_NEAR(doctor->getRope()->getRotation(), 0, 1.2f) << "the swing starts again from 0";
    EXPECT_EQ(animationOf(doctor->getDoctorSkeleton()), "idle");

    // The next throw starts from the rest height.
    tapAt(kField);
    // The tap may already have grown the rope by a step or two. A throw that began at the first
    // height instead of 60 would be well above this.
    EXPECT_LE(doctor->getRopeHeight(), 60 + 2 * Doctor::kGrowStep);
}

// The claw may be either shape of a contact; only what it touches counts.
TEST_F(CatchVirutTest, ContactsAreJudgedByWhatTheClawTouchesInEitherOrder) {
    // clawFirst gives the order in which the two shapes are passed. Without the claw the first
    // shape belongs to holder 0, and virusRemoved empties holder 2 before the contact.
    struct Case {
        const char* what;
        bool clawFirst;
        bool withClaw;
        bool toPanel;
        bool virusRemoved;
    };
    const std::vector<Case> cases = {
        {"claw, panel edge", true, true, true, false},   {"panel edge, claw", false, true, true, false},
        {"claw, holder", true, true, false, false},      {"holder, claw", false, true, false, false},
        {"claw, empty holder", true, true, false, true}, {"empty holder, claw", false, true, false, true},
        {"holder, holder", true, false, false, false},   {"holder, panel edge", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts sounds and traces from zero, so the records of the case before must go.
        traceLines.clear();
        log.clear();
        CatchVirut* game = startGame();
        Doctor* doctor = game->getDoctor();
        throwClaw(game);
        Node* holder = game->getHolders().at(2);
        // Taken before the contact, because a catch moves the holder at once.
        const Vec2 home = holder->getPosition();
        if (c.virusRemoved) holder->removeChildByTag(0);
        PhysicsShape* other = c.toPanel ? shapeOf(game->getPanel()) : shapeOf(holder);
        PhysicsShape* first = c.withClaw ? clawShape(game) : shapeOf(game->getHolders().at(0));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(other, nullptr);
        const bool accepted = c.clawFirst ? PhysicsWorld::of(game)->injectContactBegin(first, other)
                                          : PhysicsWorld::of(game)->injectContactBegin(other, first);
        runFrames(1);
        // Only a holder that still has its virus is caught. The panel edge also starts a pull but
        // brings back nothing, and an empty holder starts none.
        const bool caught = c.withClaw && !c.toPanel && !c.virusRemoved;
        const bool pulled = c.withClaw && !c.virusRemoved;
        if (c.withClaw) {
            // The game turns down a contact with an empty holder. What it answers for pairs
            // without the claw is left open.
            EXPECT_EQ(accepted, !c.virusRemoved);
        }
        EXPECT_EQ(doctor->getCarriedVirus() != nullptr, caught);
        EXPECT_EQ(logged("VIRUT SA = NULL"), c.withClaw && c.virusRemoved);
        EXPECT_EQ(count("audio", "Sound/click.mp3"), caught ? 1 : 0);
        // A caught holder is moved down by the window height, 1334, which takes it out of view.
        EXPECT_EQ(holder->getPosition().y, caught ? home.y - 1334 : home.y);
        // One crane sound belongs to the throw and a second to the pull, if there is one.
        EXPECT_EQ(count("audio", R"("op":"playEffect","file":"Sound/Crane.mp3")"), pulled ? 2 : 1);
        // The doctor keeps turning the wheel while the rope goes on growing, is sad about the
        // panel edge and smiles at a catch.
        const std::string mood = !pulled ? "wheel" : c.toPanel ? "sad" : "smile";
        EXPECT_EQ(animationOf(doctor->getDoctorSkeleton()), mood);
        if (caught) {
            const std::string name = doctor->getCarriedVirus()->getChildByTag(0)->getName();
            EXPECT_EQ(AudioManager::virutNames, name);
            EXPECT_TRUE(logged("virutSA :" + name));
            EXPECT_TRUE(logged("virutName: " + game->getCurrentVirusName()));
        }
    }
}

TEST_F(CatchVirutTest, ACaughtVirusIsAwayFifteenSecondsAndComesBackWithANewLook) {
    CatchVirut* game = startGame();
    throwClaw(game);
    Node* holder = game->getHolders().at(0);
    const Vec2 home = holder->getPosition();
    // Stops the holder's own movement, so that its height can be compared exactly with the one
    // noted before.
    holder->stopAllActions();
    PhysicsWorld::of(game)->injectContactBegin(clawShape(game), shapeOf(holder));
    // Checked on both sides of the 15 s mark, at 14.9 s and 15.1 s. By 15.4 s the fade-in must be
    // complete.
    runSeconds(14.9f);
    EXPECT_FLOAT_EQ(holder->getPositionY(), home.y - 1334);
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(holder->getPositionY(), home.y);
    EXPECT_LT(holder->getOpacity(), 255) << "fading in";
    EXPECT_EQ(holder->getChildByTag(0)->getName(), game->getCurrentVirusName());
    runSeconds(0.3f);
    EXPECT_EQ(holder->getOpacity(), 255);
}

TEST_F(CatchVirutTest, APullThatCarriedAVirusEndsInTheBottleAndScoresWhenTheVirusHasFaded) {
    // Zeroed first, so that the 1 read back below can only come from this game.
    UserDefault::getInstance()->setIntegerForKey("CATCHVIRUSGAME", 0);
    CatchVirut* game = startGame();
    Doctor* doctor = game->getDoctor();
    int* pulls = countPullCompletes();
    throwClaw(game);
    PhysicsWorld::of(game)->injectContactBegin(shapeOf(game->getHolders().at(1)), clawShape(game));
    // The 80 to shrink make 16 steps, and one more frame passes before the first.
    runFrames(17);  // 140 down to 60 in steps of 5, from the frame after the pull
    EXPECT_EQ(*pulls, 1);
    EXPECT_EQ(pull_payload_, "1");
    // The doctor has let go of the virus by the time the pull is complete; the flight to the
    // bottle is the game's part.
    EXPECT_EQ(doctor->getCarriedVirus(), nullptr);
    EXPECT_TRUE(logged("KEO XONG"));
    EXPECT_EQ(count("audio", "Sound/sfx_swooshing.mp3"), 1);
    EXPECT_EQ(animationOf(doctor->getDoctorSkeleton()), "idle");
    // The point comes between 1.15 s and 1.75 s after the pull ends, not with the event itself.
    runSeconds(1.15f);
    EXPECT_EQ(game->getScore(), 0) << "not before it faded into the bottle";
    runSeconds(0.6f);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    EXPECT_EQ(Lib::string_score_current, "1");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("CATCHVIRUSGAME", 0), 1);
    EXPECT_EQ(count("audio", "Sound/TakeFish.mp3"), 1);
}

TEST_F(CatchVirutTest, ASecondShowWhileTheLidMovesOpensItAtOnceAndResetsItTwoSecondsLater) {
    CatchVirut* game = startGame();
    Node* lid = game->getLid();
    dispatchPullComplete();
    runSeconds(0.5f);
    // The first show is half a second old and its lid still moving. The second puts the lid
    // straight to its open place, 40 to the right and 50 up from the closed one, and turned by 60.
    dispatchPullComplete();
    EXPECT_EQ(lid->getPosition(), Vec2(139, 245));
    EXPECT_FLOAT_EQ(lid->getRotation(), 60);
    // The 2 s count from the second show. The checks fall 1.9 s and 2.1 s after it.
    runSeconds(1.9f);
    EXPECT_EQ(lid->getPosition(), Vec2(139, 245)) << "the first show's close was stopped";
    runSeconds(0.2f);
    EXPECT_EQ(lid->getPosition(), Vec2(99, 195));
    EXPECT_FLOAT_EQ(lid->getRotation(), 0);
    EXPECT_EQ(game->getBottle()->getPosition(), Vec2(555, 999));
    runSeconds(1);
    // Both dispatches score, although the second cut off the lid movement of the first.
    EXPECT_EQ(game->getScore(), 2);
}

TEST_F(CatchVirutTest, TheTwentiethPointSetsTheOutcomeAtOnceAndTheCountGoesOn) {
    for (bool characterRoad : {true, false}) {
        SCOPED_TRACE(characterRoad ? "character road" : "unlock road");
        if (characterRoad)
            enterCharacterRoad();
        else
            enterUnlockRoad();
        CatchVirut* game = startGame();
        // Scores directly, without throws. The nineteenth point must not yet set the win, so the
        // limit is pinned from both sides.
        for (int i = 0; i < 19; ++i) game->updateScore();
        EXPECT_FALSE(Lib::is_win_game);
        game->updateScore();
        EXPECT_TRUE(game->isWon());
        EXPECT_TRUE(Lib::is_win_game);
        EXPECT_EQ(Lib::check_done_game, characterRoad);
        EXPECT_EQ(Lib::is_done_achivement, characterRoad);
        // Each road has its own flags for the win, and those of the other road must stay false.
        EXPECT_EQ(Lib::unlock_tool, !characterRoad);
        EXPECT_EQ(game->getPopupComplete(), nullptr) << "play goes on";
        game->updateScore();
        // The twentieth point ends neither the game nor the counting.
        EXPECT_EQ(game->getScoreLabel()->getString(), "21");
    }
}

TEST_F(CatchVirutTest, TheCountdownShowsUnpaddedSecondsAndEndsTheGameAtThreeMinutes) {
    CatchVirut* game = startGame();
    struct Step {
        float after;
        const char* text;
    };
    const std::vector<Step> steps = {{1, "02 : 59"}, {60, "02 : 0"}, {61, "01 : 59"}, {120, "01 : 0"}, {121, "00 : 59"}};
    float elapsed = 0;
    for (const Step& step : steps) {
        // elapsed already holds the 0.02 s margin, so the runs are 1.02, 59, 1, 59 and 1 s. Each
        // check thus falls 0.02 s after a full second, when the countdown has just changed.
        runSeconds(step.after - elapsed + 0.02f);
        elapsed = step.after + 0.02f;
        EXPECT_EQ(game->getTimeLabel()->getString(), step.text) << step.after;
    }
    // In the last minute the icon pulses twice (0.6 s) instead of once (0.3 s).
    runSeconds(0.45f);
    EXPECT_GT(game->getTimeIcon()->getNumberOfRunningActions(), 0);
    elapsed += 0.45f;
    EXPECT_FALSE(game->isEnded());
    // elapsed is now 121.47 s, so this runs 58.57 s and ends at 180.04 s.
    runSeconds(180 - elapsed + 0.04f);
    EXPECT_EQ(game->getTimeLabel()->getString(), "00 : 0");
    EXPECT_TRUE(game->isEnded());
    EXPECT_TRUE(logged("End Game"));
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(Lib::string_score_current, "0");
    EXPECT_EQ(count("analytics", "minigame_CatchVirut_lost"), 1);
}

TEST_F(CatchVirutTest, BeforeTheLastMinuteTheIconPulsesOnce) {
    CatchVirut* game = startGame();
    // The label changes at 1 s and the pulse lasts 0.3 s, so at 1.47 s nothing may be left
    // running.
    runSeconds(1.02f + 0.45f);
    EXPECT_EQ(game->getTimeIcon()->getNumberOfRunningActions(), 0);
}

TEST_F(CatchVirutTest, TheQuitPopupFreezesTheGameAndNoLetsItGoOn) {
    CatchVirut* game = startGame();
    runSeconds(1.02f);
    tapAt(game->getBackButton()->getPosition());
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    EXPECT_EQ(count("audio", "Sound/Crane.mp3"), 0) << "the back button takes its tap";
    EXPECT_FLOAT_EQ(timeScale(), 0);
    const float angle = game->getDoctor()->getRope()->getRotation();
    // Longer than the whole 180 s game, so a countdown that ignored the frozen time would have
    // ended it.
    runSeconds(200);
    EXPECT_EQ(game->getTimeLabel()->getString(), "02 : 59");
    EXPECT_FLOAT_EQ(game->getDoctor()->getRope()->getRotation(), angle);
    EXPECT_FALSE(game->isEnded());
    game->resumeGame();
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    runSeconds(1);
    // The countdown goes on from 02 : 59, where it was frozen, without making up the lost time.
    EXPECT_EQ(game->getTimeLabel()->getString(), "02 : 58");
}

// A quit after the twentieth point shows the win popup at once; the 180 s end
// then does nothing more.
TEST_F(CatchVirutTest, AQuitAfterAWinEndsTheGameOnce) {
    CatchVirut* game = startGame();
    // The game is already won here, so leaving it leads to the complete popup and not to the menu.
    for (int i = 0; i < 20; ++i) game->updateScore();
    game->outGame();
    game->setOutGame();
    EXPECT_FLOAT_EQ(timeScale(), 1);
    ASSERT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_CatchVirut_win"), 1);
    // Runs past the 180 s mark, where a second end would log a second win.
    runSeconds(181);
    EXPECT_EQ(count("analytics", "minigame_CatchVirut_win"), 1);
    EXPECT_EQ(count("log", "End Game"), 1);
    EXPECT_EQ(game->getTapCatcher()->getNumberOfRunningActions(), 0);
}

// The nineteenth virus was still flying to the bottle at the 180 s end: the
// lost game stays lost, and later pulls change nothing either.
TEST_F(CatchVirutTest, NothingScoresOnceTheGameHasEnded) {
    enterUnlockRoad();
    UserDefault::getInstance()->setIntegerForKey("CATCHVIRUSGAME", 0);
    CatchVirut* game = startGame();
    for (int i = 0; i < 19; ++i) game->updateScore();
    // The pull completes at 179.5 s and its point needs more than 1.15 s, so it would arrive only
    // after the end at 180 s.
    runSeconds(179.5f);
    dispatchPullComplete();
    runSeconds(0.6f);
    ASSERT_TRUE(game->isEnded());
    runSeconds(2);
    // A pull that completes after the end is tried as well, with enough time for its point to
    // arrive.
    dispatchPullComplete();
    runSeconds(2);
    // Either late virus would have been the twentieth point and would have turned the loss into a
    // win.
    EXPECT_EQ(game->getScore(), 19);
    EXPECT_EQ(game->getScoreLabel()->getString(), "19");
    EXPECT_FALSE(Lib::is_win_game);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("CATCHVIRUSGAME", 0), 19);
    EXPECT_EQ(Lib::string_score_current, "19");
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(game->getPopupComplete(), nullptr);
}

// The 180 s end falls in the fade to the menu after a quit.
TEST_F(CatchVirutTest, TheEndAfterThePlayerLeftEndsNothing) {
    CatchVirut* game = startGame();
    RefPtr<CatchVirut> keep(game);  // past its scene's end
    // The end is due 0.2 s after the player leaves. The 0.4 s run below passes it while the held
    // game can still be asked about its popups.
    runSeconds(179.8f);
    game->outGame();
    game->getPopupOutGame()->outGame();
    runSeconds(0.4f);
    EXPECT_FALSE(logged("End Game"));
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("audio", "sounds/lose_game.mp3"), 0);
    EXPECT_EQ(count("analytics", "minigame_CatchVirut_lost"), 1) << "only the popup's";
}

TEST_F(CatchVirutTest, APullBeyondTheLengthLimitComesBackEmpty) {
    CatchVirut* game = startGame();
    Doctor* doctor = game->getDoctor();
    throwClaw(game);
    // Outside the world the claw meets neither holders nor panel, so only the length limit can
    // turn it back.
    PhysicsBody::getFromNode(doctor->getClawAxis())->removeFromWorld();  // touches nothing
    runSeconds(3);
    // Each frame above the limit starts the pull again.
    EXPECT_TRUE(logged("RopeHeight :1610"));
    // One sound for the throw and at least two for pulls. How many frames lie above the limit is
    // not fixed, so only a lower bound is checked.
    EXPECT_GE(count("audio", R"("op":"playEffect","file":"Sound/Crane.mp3")"), 3);
    EXPECT_EQ(doctor->getCarriedVirus(), nullptr);
    // Turning back at the limit is neither a catch nor a hit on the edge, so the doctor's mood
    // does not change.
    EXPECT_EQ(animationOf(doctor->getDoctorSkeleton()), "wheel");
    // From 1610 down to 60 at 5 a frame takes about 310 frames.
    runSeconds(7);
    EXPECT_FALSE(doctor->isRopeChanging());
    EXPECT_EQ(doctor->getRopeHeight(), 60);
}

TEST_F(CatchVirutTest, ThePullCompleteListenerGoesWithTheGame) {
    CatchVirut* game = startGame();
    // Removing the textures must also remove the listener, even though the game is still on the
    // stage.
    game->removeTexture();
    dispatchPullComplete();
    EXPECT_FALSE(logged("KEO XONG"));

    startGame();
    // Here the game is taken off by another scene instead, and two frames let the change take
    // effect.
    runScene(Scene::create());
    runFrames(2);
    dispatchPullComplete();
    EXPECT_FALSE(logged("KEO XONG")) << "a game off the stage no longer listens";
}

TEST_F(CatchVirutTest, ReplayFadesToANewGameInAPhysicsScene) {
    CatchVirut* game = startGame();
    game->replayGame();
    EXPECT_GE(count("audio", R"("op":"stopMusic","file":"sounds/bg_music_catch_virus.mp3")"), 1);
    EXPECT_EQ(count("analytics", "minigame_CatchVirut_replay"), 1);
    // The fade lasts 0.5 s, so after the 0.6 s below the new scene is the running one.
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"CatchVirut","transition":"fade","duration":0.5)"), 1);
    runSeconds(0.6f);
    Scene* running = Director::getInstance()->getRunningScene();
    // A plain scene has no physics world, and without one the new game could report no contacts.
    EXPECT_NE(dynamic_cast<PhysicsScene*>(running), nullptr);
    EXPECT_NE(mainLayer<CatchVirut>(running), game);
}

TEST_F(CatchVirutTest, WithEffectsOffNoCraneClickSwooshOrScoreSoundPlays) {
    Lib::enable_sound = false;
    CatchVirut* game = startGame();
    throwClaw(game);
    PhysicsWorld::of(game)->injectContactBegin(clawShape(game), shapeOf(game->getHolders().at(1)));
    // Enough time for the pull and the flight into the bottle, so that each of the four sounds
    // would have had its turn.
    runSeconds(3);
    // The switch silences the effects but does not touch the play, so the catch still scores.
    EXPECT_EQ(game->getScore(), 1);
    for (const char* sound : {"Sound/Crane.mp3", "Sound/click.mp3", "Sound/sfx_swooshing.mp3", "Sound/TakeFish.mp3"})
        EXPECT_EQ(count("audio", sound), 0) << sound;
    EXPECT_EQ(count("audio", "sounds/bg_music_catch_virus.mp3"), 1) << "the music follows its own switch";
}
