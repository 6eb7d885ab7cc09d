/*
 * Drives the shared director frame by frame and compares the life-cycle hooks, touches and trace
 * lines it produces with the expected order. A scene built by the fixture carries a HookLayer as
 * its first child, which writes into the fixture's call log; frames() empties that log, runs the
 * loop and returns what was added. The tests only ask for scene changes, so the hooks show up in
 * the log of the next frame run. The director outlives a test, which is why it is reset after each
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/director/TransitionFade.h"
#include "core/director/TransitionFadeTR.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Layer.h"
#include "core/scene/Scene.h"
#include "core/scheduler/Scheduler.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// A scene's main layer that logs its life-cycle hooks and the touches it gets.
class HookLayer : public Layer {
public:
    // The layer is autoreleased, so a parent must retain it before the pool is drained at the end
    // of a frame. The log is a raw pointer that hooks use without a null check, so it must be
    // given and must outlive the layer.
    static HookLayer* create(const std::string& name, Calls* log) {
        auto* layer = new HookLayer();
        layer->init();
        layer->autorelease();
        layer->name_ = name;
        layer->log_ = log;
        return layer;
    }
    std::string getClassName() const override { return name_; }
    void onEnter() override { Layer::onEnter(); log_->push_back(name_ + ".enter"); }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        log_->push_back(name_ + ".entered");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        log_->push_back(name_ + ".exitStart");
    }
    void onExit() override { Layer::onExit(); log_->push_back(name_ + ".exit"); }
    void cleanup() override { Layer::cleanup(); log_->push_back(name_ + ".cleanup"); }

    void listenForTouches() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            log_->push_back(name_ + ".touch");
            // Declining the touch lets it go on to the next listener, so one touch logs both
            // scenes of a transition, front-most first.
            return false;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }

private:
    std::string name_;
    Calls* log_ = nullptr;
};

class DirectorScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback captures the fixture, so it must be removed before the fixture is
        // destroyed.
        Trace::setListener([this](const std::string& line) {
            if (line.find("\"kind\":\"scene\"") != std::string::npos || line.find("\"kind\":\"app\"") != std::string::npos)
                traces.push_back(line);
        });
    }
    void TearDown() override {
        // Comes before the listener is removed and while the call log still exists, because scenes
        // that exit here still write to that log.
        director->reset();
        Trace::setListener(nullptr);
    }

    Scene* scene(const std::string& name) {
        Scene* s = Scene::create();
        s->addChild(HookLayer::create(name, &calls));
        return s;
    }
    // Valid only for scenes made by scene(), since the cast checks nothing and an empty scene has
    // no front child.
    HookLayer* layerOf(Scene* s) { return static_cast<HookLayer*>(s->getChildren().front()); }
    // Runs frames and returns what they logged.
    Calls frames(int n = 1) {
        // Drops whatever was logged since the last run, so the result covers these frames alone.
        calls.clear();
        for (int i = 0; i < n; ++i) director->mainLoop();
        return calls;
    }
    bool traced(const std::string& text) const {
        // Searches all lines kept since SetUp, so a match proves that a line was written, but not
        // when or how often.
        for (const auto& line : traces)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    Director* director = Director::getInstance();
    Calls calls;
    std::vector<std::string> traces;
};

TEST_F(DirectorScenes, ReplacePushAndPopEnterAndExitInOrder) {
    director->runWithScene(scene("A"));
    EXPECT_EQ((Calls{"A.enter", "A.entered"}), frames());

    director->pushScene(scene("B"));
    EXPECT_EQ((Calls{"A.exitStart", "A.exit", "B.enter", "B.entered"}), frames());
    EXPECT_EQ(2u, director->getSceneStackSize());

    director->replaceScene(scene("C"));
    // B is replaced and leaves the stack, so it is cleaned up; A got no cleanup when it was
    // covered because it stayed on the stack.
    EXPECT_EQ((Calls{"B.exitStart", "B.exit", "B.cleanup", "C.enter", "C.entered"}), frames());

    director->popScene();
    EXPECT_EQ((Calls{"C.exitStart", "C.exit", "C.cleanup", "A.enter", "A.entered"}), frames());
    EXPECT_EQ("A", director->getRunningSceneClassName());

    EXPECT_TRUE(traced(R"("kind":"scene","op":"run","scene":"A","transition":"none","duration":0)"));
    EXPECT_TRUE(traced(R"("op":"push","scene":"B")"));
    EXPECT_TRUE(traced(R"("op":"replace","scene":"C")"));
    EXPECT_TRUE(traced(R"("op":"pop","scene":"A")"));
}

TEST_F(DirectorScenes, APushedOverSceneIsPausedUntilItComesBack) {
    Scene* a = scene("A");
    int ticks = 0;
    layerOf(a)->schedule([&](float) { ++ticks; }, "tick");
    director->runWithScene(a);
    frames(3);
    // The scheduler runs before the scene change within a frame, so frame 1 only puts A on stage
    // and frames 2 and 3 tick.
    EXPECT_EQ(2, ticks);
    director->pushScene(scene("B"));
    frames(5);
    EXPECT_EQ(3, ticks);  // the frame of the push still ran it
    director->popScene();
    frames(3);
    // The frame of the pop brings A back after its scheduler step, so only the other two frames
    // tick: 3 + 2 = 5.
    EXPECT_EQ(5, ticks);
}

TEST_F(DirectorScenes, PopToRootThenReplaceInTheSameCallback) {
    director->runWithScene(scene("Root"));
    director->mainLoop();
    director->pushScene(scene("Middle"));
    director->mainLoop();
    Scene* top = scene("Top");
    director->pushScene(top);
    director->mainLoop();

    // Both calls run within one scheduler step. The pop makes Root the pending scene, then the
    // replacement takes its place, so Root is cleaned up without entering again, while Top stays
    // on stage until the scene change.
    layerOf(top)->scheduleOnce([this](float) {
        director->popToRootScene();
        director->replaceScene(scene("Next"));
    }, 0, "leave");
    EXPECT_EQ((Calls{"Middle.cleanup", "Root.cleanup", "Top.exitStart", "Top.exit", "Top.cleanup", "Next.enter",
                     "Next.entered"}),
              frames(2));  // a zero-delay timer fires in the frame after the one it was set in
    EXPECT_EQ(1u, director->getSceneStackSize());
    EXPECT_EQ("Next", director->getRunningSceneClassName());
    EXPECT_TRUE(traced(R"("op":"popToRoot","scene":"Root","transition":"none")"));
    EXPECT_TRUE(traced(R"("op":"replace","scene":"Next","transition":"none")"));
}

TEST_F(DirectorScenes, AFadeEntersTheNewSceneAtItsStartAndExitsTheOldAtItsEnd) {
    Scene* a = scene("A");
    director->runWithScene(a);
    director->mainLoop();
    layerOf(a)->listenForTouches();

    Scene* b = scene("B");
    layerOf(b)->listenForTouches();
    director->replaceScene(TransitionFade::create(0.5f, b));
    EXPECT_EQ((Calls{"B.enter", "A.exitStart"}), frames());
    EXPECT_TRUE(traced(R"("op":"replace","scene":"B","transition":"fade","duration":0.5)"));
    auto* fade = static_cast<TransitionFade*>(director->getRunningTransition());
    ASSERT_NE(nullptr, fade);
    EXPECT_EQ("B", director->getRunningSceneClassName());

    // Both scenes are on stage and get touches; the shown one is in front.
    director->getInputQueue()->touchDown(0, Vec2(1, 1));
    // Input comes before the transition step, so this touch is dispatched at progress 0, with A in
    // front.
    EXPECT_EQ((Calls{"A.touch", "B.touch"}), frames());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // With the touch frame this makes 12 steps of 0.02 s: progress 0.48, just short of the switch
    // at one half.
    frames(11);  // 0.24 s
    EXPECT_FALSE(fade->isShowingInScene());
    EXPECT_EQ(245, fade->getOverlayOpacity());
    frames();  // 0.26 s
    EXPECT_TRUE(fade->isShowingInScene());
    director->getInputQueue()->touchDown(1, Vec2(1, 1));
    // Past the middle the stacking order flips, and the touch order with it.
    EXPECT_EQ((Calls{"B.touch", "A.touch"}), frames());

    // 0.5 s is 25 frames after the one that started it.
    EXPECT_TRUE(frames(10).empty());
    // Since the starting frame 1 + 11 + 1 + 1 + 10 = 24 steps have run, so this is the 25th and
    // ends the fade.
    EXPECT_EQ((Calls{"A.exit", "A.cleanup", "B.entered"}), frames());
    EXPECT_EQ(nullptr, director->getRunningTransition());
    EXPECT_EQ(1u, director->getSceneStackSize());
}

TEST_F(DirectorScenes, TileFadeKeepsTheOldSceneOnTopAndFreezesAtTimeScaleZero) {
    Scene* a = scene("A");
    director->runWithScene(a);
    director->mainLoop();
    layerOf(a)->listenForTouches();
    Scene* b = scene("B");
    layerOf(b)->listenForTouches();
    director->replaceScene(TransitionFadeTR::create(1.0f, b));
    director->mainLoop();
    EXPECT_TRUE(traced(R"("op":"replace","scene":"B","transition":"fadeTiles","duration":1)"));

    auto* tiles = static_cast<TransitionFadeTR*>(director->getRunningTransition());
    frames(25);
    // 25 frames of 0.02 s are half of the run. The top-right tile works out at (1 + 0.25 - 0.625)
    // / 0.25 = 2.5, clamped to 1; the bottom-left one at -1.5, clamped to 0.
    EXPECT_EQ(1.0f, tiles->getTileCoverage(tiles->getColumns() - 1, tiles->getRows() - 1));
    EXPECT_EQ(0.0f, tiles->getTileCoverage(0, 0));

    // The transition moves by scaled time, so it stands still here while frames and input go on.
    director->getScheduler()->setTimeScale(0);
    frames(100);
    ASSERT_EQ(tiles, director->getRunningTransition());
    director->getInputQueue()->touchDown(0, Vec2(1, 1));
    EXPECT_EQ((Calls{"A.touch", "B.touch"}), frames());
    director->getScheduler()->setTimeScale(1);
    // The frozen frames added nothing: 25 + 24 = 49 steps leave the transition running, and the
    // 50th ends it.
    frames(24);
    EXPECT_EQ(tiles, director->getRunningTransition());
    EXPECT_EQ((Calls{"A.exit", "A.cleanup", "B.entered"}), frames());
}

TEST_F(DirectorScenes, PushWithATransitionKeepsTheCoveredScene) {
    Scene* a = scene("A");
    director->runWithScene(a);
    director->mainLoop();
    director->pushScene(TransitionFade::create(0.1f, scene("B")));
    // The first of these frames starts the fade and the other four advance it to 0.08 s; the next
    // one reaches 0.1 s.
    frames(5);
    // No A.cleanup here, because A stays on the stack beneath B and can be entered again by the
    // pop.
    EXPECT_EQ((Calls{"A.exit", "B.entered"}), frames());
    EXPECT_EQ(2u, director->getSceneStackSize());
    director->popScene();
    EXPECT_EQ((Calls{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.entered"}), frames());
}

TEST_F(DirectorScenes, FrameClockTraceAndEnd) {
    EXPECT_DOUBLE_EQ(0.02, director->getAnimationInterval());
    director->runWithScene(scene("A"));
    frames(16);
    EXPECT_EQ(16, director->getTotalFrames());
    // Elapsed time is taken at the start of the current frame, so 16 frames give 15 * 0.02 = 0.3.
    EXPECT_DOUBLE_EQ(0.3, director->getElapsedSeconds());

    director->stopAnimation();
    frames(5);
    // A stopped loop returns without counting the frame, so the clock does not jump when it starts
    // again.
    EXPECT_EQ(16, director->getTotalFrames());
    director->startAnimation();

    director->end();
    EXPECT_TRUE(director->isEnded());
    // Written by end() itself, before another frame runs, so it still carries frame 16.
    EXPECT_TRUE(traced(R"({"frame":16,"t":0.3,"kind":"app","op":"end"})"));
    // One more frame runs to take the scene off stage; later calls to mainLoop do nothing.
    EXPECT_EQ((Calls{"A.exit", "A.cleanup"}), frames());
    EXPECT_EQ(nullptr, director->getRunningScene());
    EXPECT_TRUE(frames(3).empty());
}

}  // namespace

TEST_F(DirectorScenes, ContentScaleFactorIsOneUntilSetRefusesNonPositiveValuesAndResetsToOne) {
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1);
    director->setContentScaleFactor(2);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2);
    // NaN compares false with everything, so a plain "not above 0" test written as factor <= 0
    // would let it through; infinity passes any test of sign.
    for (float refused : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        director->setContentScaleFactor(refused);
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2);
    }
    director->reset();
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1);
}
