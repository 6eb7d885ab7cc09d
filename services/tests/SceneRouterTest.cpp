/*
 * Checks that the router turns each move between scenes into the right director calls and that a
 * scene id without a row in the catalogue changes nothing. A table of moves runs from a fresh
 * start each time; the trace shows what was asked, and the director shows when the transition ends
 * and how deep the stack is. The refusal test uses an id outside the catalogue, and the last test
 * walks the ids to make sure the catalogue covers them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "frontend/StageSceneDispatch.h"
#include "services/Lib.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "tests/support/StageTest.h"

using namespace engine;

namespace {

// An id that no row names, as a new scene without its row would be.
const SceneId kNoRow = static_cast<SceneId>(99);
const char* const kRefused = "scene id 99 has no row in the scene catalogue: refused";

class SceneRouterTest : public StageTest {
protected:
    // A plain root scene running, and over it a plain pushed one when asked.
    void startWith(bool pushedOver) {
        Director::getInstance()->runWithScene(Scene::create());
        runFrames(1);
        if (pushedOver) {
            Director::getInstance()->pushScene(Scene::create());
            runFrames(1);
        }
        // Drops what the set-up moves traced, so the counts in a test see only the move it is
        // about.
        traceLines.clear();
    }
};

// Every kind of move the game makes: what the director is asked (op, main
// layer, transition, seconds), the depth of the stack once it has settled, and
// that the incoming scene is alone on stage only when its transition is over.
TEST_F(SceneRouterTest, EachMoveAsksTheDirectorWithItsTransitionAndSettlesAfterIt) {
    struct Case {
        const char* name;
        bool pushed_over;
        std::function<void()> move;
        // Pieces of the raw JSON line, so they match only while the trace keeps this order of
        // fields and this way of printing numbers.
        std::vector<std::string> traced;
        float seconds;
        size_t stack_after;
    };
    const std::vector<Case> cases = {
        {"replace with a fade", false, [] { SceneRouter::replace(SceneId::MenuMiniGame, SceneTransition::fade(0.5f)); },
         {R"("op":"replace","scene":"MenuMiniGame","transition":"fade","duration":0.5)"}, 0.5f, 1},
        {"replace with the tile fade", false,
         [] { SceneRouter::replace(SceneId::MenuMiniGame, SceneTransition::tileFade(1.0f)); },
         {R"("op":"replace","scene":"MenuMiniGame","transition":"fadeTiles","duration":1)"}, 1.0f, 1},
        {"replace with a short fade", false,
         [] { SceneRouter::replace(SceneId::MenuMiniGame, SceneTransition::fade(0.1f)); },
         {R"("op":"replace","scene":"MenuMiniGame","transition":"fade","duration":0.1)"}, 0.1f, 1},
        {"replace at once", false, [] { SceneRouter::replace(SceneId::MenuMiniGame, SceneTransition::none()); },
         {R"("op":"replace","scene":"MenuMiniGame","transition":"none","duration":0)"}, 0, 1},
        {"replace with a scene made before", false,
         [] { SceneRouter::replace(SceneRouter::make(SceneId::MenuMiniGame), SceneTransition::fade(0.5f)); },
         {R"("op":"replace","scene":"MenuMiniGame","transition":"fade","duration":0.5)"}, 0.5f, 1},
        {"push at once", false, [] { SceneRouter::push(SceneId::MenuMiniGame, SceneTransition::none()); },
         {R"("op":"push","scene":"MenuMiniGame","transition":"none","duration":0)"}, 0, 2},
        {"push with a fade", false, [] { SceneRouter::push(SceneId::MenuMiniGame, SceneTransition::fade(0.4f)); },
         {R"("op":"push","scene":"MenuMiniGame","transition":"fade","duration":0.4)"}, 0.4f, 2},
        {"pop at once", true, [] { SceneRouter::pop(); }, {R"("op":"pop")"}, 0, 1},
        {"pop to the root, then replace it", true,
         [] { SceneRouter::popToRootThenReplace(SceneId::MenuMiniGame, SceneTransition::fade(0.5f)); },
         {R"("op":"popToRoot")", R"("op":"replace","scene":"MenuMiniGame","transition":"fade","duration":0.5)"},
         0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.pushed_over);
        c.move();
        for (const std::string& line : c.traced) EXPECT_EQ(count("scene", line), 1) << line;
        Director* director = Director::getInstance();
        if (c.seconds > 0) {
            // Looks just before and just after the end: a transition of 0.5 s must still run at
            // 0.46 s and be gone at 0.56 s. The 0.1 s fade is checked at 0.06 s and 0.16 s.
            runSeconds(c.seconds - 0.04f);
            EXPECT_NE(director->getRunningTransition(), nullptr);
        }
        runSeconds(0.1f);
        EXPECT_EQ(director->getRunningTransition(), nullptr);
        EXPECT_EQ(director->getSceneStackSize(), c.stack_after);
        // The next case starts from an empty stack, or its depth would include this one's scenes.
        director->reset();
        clearCaches();
    }
}

TEST_F(SceneRouterTest, ASceneWithoutARowIsRefusedWithALoggedLineAndTheRunningSceneStays) {
    // With two scenes on the stack, a replace or push that went through after all would change the
    // running scene or the depth.
    startWith(true);
    Scene* running = Director::getInstance()->getRunningScene();

    EXPECT_EQ(SceneRouter::make(kNoRow), nullptr);
    SceneRouter::replace(kNoRow, SceneTransition::fade(0.5f));
    SceneRouter::push(kNoRow, SceneTransition::none());
    // Frames are run so that a scene change put off to the next frame would show.
    runFrames(2);
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 0);
    EXPECT_EQ(count("scene", "\"op\":\"push\""), 0);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), running);
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
    EXPECT_TRUE(logged(kRefused));

    // Its rows' other readers refuse it too and answer with the defaults.
    EXPECT_EQ(SceneCatalogue::trackOf(kNoRow, 0).path, "");
    EXPECT_EQ(SceneCatalogue::layerZOf(kNoRow).menu, -1);
    // With this id set, call() must answer false and leave the function it is given unrun, even
    // though a scene is running.
    Lib::id_scene = kNoRow;
    EXPECT_FALSE(StageSceneDispatch::call(Director::getInstance()->getRunningScene(), [](StageSceneHooks&) {
        ADD_FAILURE() << "no scene without a row gets the menu's calls";
    }));
}

TEST_F(SceneRouterTest, EverySceneIdHasExactlyOneRowWithAFactory) {
    // Takes the ids as an unbroken range from Home to PingPongVirus; an id added after the last
    // one is checked only when this bound moves with it.
    for (int value = toInt(SceneId::Home); value <= toInt(SceneId::PingPongVirus); ++value) {
        const auto id = static_cast<SceneId>(value);
        // Counting rather than stopping at the first match finds doubled rows too.
        int rows = 0;
        for (const SceneRow& row : SceneCatalogue::rows())
            if (row.id == id) {
                ++rows;
                EXPECT_NE(row.make, nullptr) << value;
            }
        EXPECT_EQ(rows, 1) << value;
    }
    EXPECT_FALSE(logged("no row in the scene catalogue"));
}

}  // namespace
