// Timelines of scene files: keyframes at 60 editor frames a second played
// by 0.02 s engine frames, looped or once.
#include "SceneFileFixture.h"

#include <cmath>

#include "csb/CSLoader.h"
#include "base/Log.h"

namespace engine {
namespace {

const char* const kGuide = R"({
  "root": { "type": "Node", "name": "guide", "children": [
    { "type": "Sprite", "name": "bg_4_5", "picture": "pics/start.png" },
    { "type": "Sprite", "name": "hand", "picture": "pics/hand.png", "position": [60, -40] } ] },
  "timeline": { "duration": 60,
    "animations": [ { "name": "animation0", "start": 0, "end": 60 }, { "name": "press", "start": 30, "end": 45 } ],
    "tracks": [
      { "node": "hand", "property": "position",
        "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 30, "value": [60, 30] }, { "frame": 60, "value": [0, 0] } ] },
      { "node": "hand", "property": "visible",
        "keys": [ { "frame": 0, "value": true }, { "frame": 20, "value": false }, { "frame": 40, "value": true } ] },
      { "node": "hand", "property": "rotation", "keys": [ { "frame": 0, "value": 0 }, { "frame": 60, "value": -90 } ] },
      { "node": "bg_4_5", "property": "scale",
        "keys": [ { "frame": 0, "value": 1 }, { "frame": 30, "value": [1.3, 1.1] }, { "frame": 60, "value": 1 } ] },
      { "node": "bg_4_5", "property": "opacity",
        "keys": [ { "frame": 0, "value": 255, "tween": false }, { "frame": 30, "value": 100 }, { "frame": 60, "value": 255 } ] }
    ] }
})";

class Timeline : public SceneFileFixture {
protected:
    void SetUp() override {
        SceneFileFixture::SetUp();
        picture("pics/start.png", 300, 120);
        picture("pics/hand.png", 100, 120);
        path = writeScene("Node.csb", kGuide);
        guide = CSLoader::createNode(path);
        ASSERT_NE(guide, nullptr);
        layer->addChild(guide, 10, "guide");
        hand = guide->getChildByName("hand");
        target = guide->getChildByName("bg_4_5");
    }

    std::string path;
    Node* guide = nullptr;
    Node* hand = nullptr;
    Node* target = nullptr;
};

struct Expected {
    int engineFrame;  // frames run since the play started, the first being 1
    double editorFrame;
    float handX, handY;
    bool handVisible;
    float rotation;
    float scaleX, scaleY;
    int opacity;
    int lastFrameCalls;
};

TEST_F(Timeline, ALoopRunByAnAncestorWrapsAtItsEndAndCallsBackOnEveryPass) {
    ActionTimeline* timeline = CSLoader::createTimeline(path);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 60);
    EXPECT_TRUE(timeline->isAnimationInfoExists("animation0"));
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    // As the flappy game does: run by the layer above the file's root, then played.
    layer->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    // Each engine frame is 0.02 s = 1.2 editor frames; the first shows frame 0.
    const Expected table[] = {
        {1, 0, 0, 0, true, 0, 1, 1, 255, 0},
        {11, 12, 24, 12, true, -18, 1.12f, 1.04f, 255, 0},   // opacity held: its first key has tween off
        {21, 24, 48, 24, false, -36, 1.24f, 1.08f, 255, 0},  // visibility switches, never blends
        {26, 30, 60, 30, false, -45, 1.3f, 1.1f, 100, 0},
        {36, 42, 36, 18, true, -63, 1.18f, 1.06f, 162, 0},
        {51, 0, 0, 0, true, 0, 1, 1, 255, 1},                // frame 60 wraps to 0
        {56, 6, 12, 6, true, -9, 1.06f, 1.02f, 255, 1},
        {101, 0, 0, 0, true, 0, 1, 1, 255, 2},
    };
    int run = 0;
    for (const Expected& row : table) {
        frames(row.engineFrame - run);
        run = row.engineFrame;
        SCOPED_TRACE("engine frame " + std::to_string(row.engineFrame));
        EXPECT_NEAR(timeline->getCurrentFramePosition(), row.editorFrame, 1e-3);
        EXPECT_EQ(timeline->getCurrentFrame(), static_cast<int>(std::floor(row.editorFrame + 1e-3)));
        EXPECT_NEAR(hand->getPositionX(), row.handX, 1e-3);
        EXPECT_NEAR(hand->getPositionY(), row.handY, 1e-3);
        EXPECT_EQ(hand->isVisible(), row.handVisible);
        EXPECT_NEAR(hand->getRotation(), row.rotation, 1e-3);
        EXPECT_NEAR(target->getScaleX(), row.scaleX, 1e-4);
        EXPECT_NEAR(target->getScaleY(), row.scaleY, 1e-4);
        EXPECT_EQ(target->getOpacity(), row.opacity);
        EXPECT_EQ(calls, row.lastFrameCalls);
        EXPECT_TRUE(timeline->isPlaying());
    }

    // Stopping the layer's actions ends the animation where it is.
    layer->stopAllActions();
    frames(10);
    EXPECT_EQ(hand->getPosition(), Vec2::ZERO);
    EXPECT_EQ(calls, 2);
}

TEST_F(Timeline, APlayOnceStopsOnItsEndFrameAndCanBePlayedAgain) {
    ActionTimeline* timeline = CSLoader::createTimeline(path);
    ASSERT_NE(timeline, nullptr);
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->gotoFrameAndPlay(0, 30, false);  // before it runs: the first step still shows frame 0
    guide->runAction(timeline);
    frames(1);
    EXPECT_EQ(hand->getPosition(), Vec2::ZERO);
    frames(24);  // frame 28.8
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(calls, 0);
    frames(1);  // frame 30: the end
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(hand->getPositionX(), 60, 1e-3);

    // Stopped: the game may move the node and the timeline leaves it be.
    hand->setPosition(5, 5);
    frames(20);
    EXPECT_EQ(hand->getPosition(), Vec2(5, 5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(guide->getNumberOfRunningActions(), 1u) << "it stays on its node";

    // A named animation: frames 30 to 45, once, passing its end by 0.6 frame.
    timeline->play("press", false);
    EXPECT_NEAR(hand->getPositionX(), 60, 1e-3) << "shown at once";
    frames(14);  // the first shows frame 30, then 13 x 1.2 = 15.6 past it
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
    EXPECT_NEAR(hand->getPositionX(), 30, 1e-3) << "clamped to the end frame";
    EXPECT_EQ(calls, 2);

    LogCapture logs;
    timeline->play("nope", true);
    EXPECT_TRUE(logs.contains("no animation named nope"));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(Timeline, TracksOfMissingNodesAreLoggedAndTheOthersPlay) {
    std::string text = kGuide;
    text.replace(text.find("\"node\": \"bg_4_5\", \"property\": \"scale\""), 16, "\"node\": \"ghost\"");
    ActionTimeline* timeline = CSLoader::createTimelineFromText(text, "ghost.csb");
    ASSERT_NE(timeline, nullptr);
    LogCapture logs;
    guide->runAction(timeline);
    EXPECT_TRUE(logs.contains("no node named ghost to animate"));
    timeline->gotoFrameAndPlay(0, true);
    frames(26);
    EXPECT_NEAR(hand->getPositionX(), 60, 1e-3);
    EXPECT_FLOAT_EQ(target->getScaleX(), 1) << "the scale track had no node";
    EXPECT_EQ(target->getOpacity(), 100);
}

}  // namespace
}  // namespace engine
