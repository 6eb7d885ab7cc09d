/*
 * Loads skeleton nodes from files written to a temporary folder and checks them as scene nodes:
 * failed loads, coordinates, bounding boxes and playback under the Director. Most checks call
 * update directly, while the last one puts the node in a running scene and lets the main loop
 * advance it. The node's scale combines with the scale given at load time, so expected positions
 * are first worked out in skeleton space and then carried through the node's transform.
 */
#include <gtest/gtest.h>

#include "spine/SkeletonAnimation.h"
#include "spine/SkeletonData.h"
#include "SkeletonFixture.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scene/Scene.h"

using namespace engine;

namespace {

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The Director and the pool are shared by the whole process, so both are emptied to keep
        // one test's scene and objects out of the next.
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }

    RefPtr<SkeletonAnimation> load(float scale = 1) {
        // Calling json() and atlas() writes the two files as well as naming them, so they exist
        // before the load starts.
        return SkeletonAnimation::createWithJsonFile(files.json(), files.atlas(), scale);
    }

    SkeletonFiles files;
};

// The node's boxes are checked a little more loosely than the data's.
constexpr double kBoxTolerance = 1e-3;

}  // namespace

TEST_F(SkeletonAnimationTest, MissingFileGivesAnEmptySkeletonThatStaysSafe) {
    // Created before the load so that the message logged during it is captured.
    LogCapture capture;
    RefPtr<SkeletonAnimation> node =
        SkeletonAnimation::createWithJsonFile(files.path("gone.json"), files.path("gone.atlas"));
    ASSERT_TRUE(node);
    EXPECT_TRUE(capture.contains("gone.json"));
    EXPECT_EQ(node->getClassName(), "SkeletonAnimation");
    EXPECT_FALSE(node->setSkin("default"));
    node->update(0);
    EXPECT_EQ(node->setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "idle", true, 0), nullptr);
    EXPECT_EQ(node->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(node->getAnimationDuration("idle"), 0);
    EXPECT_EQ(node->findBone("tia_duoi"), nullptr);
    node->setPosition(30, 40);
    // With nothing to measure, the box shrinks to zero size at the node's own position.
    expectRect(node->getBoundingBox(), 30, 40, 0, 0, kBoxTolerance);

    // The text breaks off inside a bone and is paired with a valid atlas, so only the JSON can
    // cause this failure.
    files.write("broken.json", "{ \"bones\": [ { \"name\": ");
    RefPtr<SkeletonAnimation> broken = SkeletonAnimation::createWithJsonFile(files.path("broken.json"), files.atlas());
    ASSERT_TRUE(broken);
    EXPECT_TRUE(capture.contains("broken.json"));
    EXPECT_TRUE(broken->getSkeletonData().getAnimations().empty());
}

// At load scale 2 the arm sits at (20, 10) inside a root at (10, 0) turned 90 degrees, which gives
// (10 - 10, 20) = (0, 20). The node then halves that and adds (100, 50), giving (100, 60).
TEST_F(SkeletonAnimationTest, DurationsAndBonePositionsInTheNodesSpace) {
    RefPtr<SkeletonAnimation> node = load(2);
    EXPECT_FLOAT_EQ(node->getAnimationDuration("die"), 0.8f);
    EXPECT_FLOAT_EQ(node->getAnimationDuration("nothing"), 0);
    node->update(0);
    node->setAnimation(0, "idle", true);
    node->update(0.5f);
    const Bone* arm = node->findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm->getWorldX(), 0, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), 20, 1e-4);

    node->setPosition(100, 50);
    node->setScale(0.5f);
    Vec2 onScreen = node->convertToWorldSpace(Vec2(arm->getWorldX(), arm->getWorldY()));
    EXPECT_NEAR(onScreen.x, 100, 1e-3);
    EXPECT_NEAR(onScreen.y, 60, 1e-3);
}

TEST_F(SkeletonAnimationTest, BoundingBoxFollowsSkinAndNodeTransform) {
    RefPtr<SkeletonAnimation> node = load(2);
    node->setPosition(100, 50);
    node->setScale(0.5f);
    node->update(0);
    // Load scale 2 and node scale 0.5 cancel out, so this is the unscaled box (0, -15, 10, 53)
    // moved by (100, 50).
    expectRect(node->getBoundingBox(), 100, 35, 10, 53, kBoxTolerance);
    EXPECT_TRUE(node->getBoundingBox().containsPoint(Vec2(105, 80)));

    ASSERT_TRUE(node->setSkin("virus1"));
    expectRect(node->getBoundingBox(), 100 - 25, 50 - 30, 60, 68, kBoxTolerance);
    EXPECT_EQ(node->getRegionQuads().front().regionName, "virus1/body");
}

TEST_F(SkeletonAnimationTest, PlaysOnlyWhileOnStage) {
    RefPtr<SkeletonAnimation> node = load();
    node->setAnimation(0, "idle", true);
    Director* director = Director::getInstance();
    director->mainLoop();
    // The node has no scene yet, so a pass of the main loop must not advance its track.
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), 0);

    Scene* scene = Scene::create();
    scene->addChild(node);
    director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director->mainLoop();
    float played = node->getCurrent(0)->getTrackTime();
    EXPECT_GT(played, 0.15f);
    // A frame is worth 0.02 s, so ten frames give at most 0.2. The lower bound leaves room for up
    // to two starting frames that do not count.
    EXPECT_LE(played, 0.2f + 1e-4f);

    node->setTimeScale(3);
    director->mainLoop();
    // One frame of 0.02 s at time scale 3 adds 0.06.
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime() - played, 0.06f, 1e-4);
}
