/*
 * Checks how actions behave when they are combined, reversed, cloned, stacked on one node or
 * written by hand, and how sprite animation and following work. The tests start an action between
 * frames, step the fixture to a chosen frame index and compare the node's state with a value
 * worked out from 0.02 s per frame. An action started this way is at time 0 in the next frame, so
 * one lasting 0.1 s ends five frames after that.
 */
#include <cmath>
#include <vector>

#include "ActionFixture.h"
#include "image/Image.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "core/scene/Sprite.h"

namespace engine {
namespace {

// A custom timed action: only maps progress to an effect (here, records it
// and walks the target round a circle of radius 10).
class Orbit : public ActionInterval {
public:
    // The list stays the caller's and is shared with clones, so it must outlive every step of the
    // action.
    static Orbit* create(float duration, std::vector<float>* seen) {
        auto* orbit = new Orbit();
        orbit->initWithDuration(duration);
        orbit->seen_ = seen;
        orbit->autorelease();
        return orbit;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        centre_ = target->getPosition();
    }
    void update(float t) override {
        seen_->push_back(t);
        // t = 1 is a full turn, so the target ends at centre + (10, 0) and not at the centre
        // itself; the test below relies on this for its final x of 10.
        const float angle = t * 2 * 3.14159265f;
        target_->setPosition(centre_ + Vec2(10 * std::cos(angle), 10 * std::sin(angle)));
    }
    Orbit* clone() const override { return create(duration_, seen_); }
    Orbit* reverse() const override { return clone(); }

private:
    std::vector<float>* seen_ = nullptr;
    Vec2 centre_;
};

class ActionComposition : public ActionFixture {};

TEST_F(ActionComposition, CustomIntervalActionSeesProgressPerFrame) {
    Node* node = addNode();
    std::vector<float> seen;
    node->runAction(Orbit::create(0.1f, &seen));
    stepTo(10);
    // Progress 0 in frame 0 plus five steps of 0.2 make six entries; frames 6 to 10 add nothing
    // because the action has ended.
    ASSERT_EQ(seen.size(), 6u);
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_NEAR(seen[k], k * 0.2f, 1e-5);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

TEST_F(ActionComposition, ReverseUndoesRelativeActions) {
    Node* node = addNode();
    node->setPosition(5, 5);
    Sequence* there = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleBy::create(0.1f, 2),
                                       JumpBy::create(0.1f, Vec2(0, 20), 5, 2), RotateBy::create(0.1f, 30),
                                       BezierBy::create(0.1f, {Vec2(0, 10), Vec2(10, 10), Vec2(10, 0)}));
    // The five parts take 0.5 s and their reversal another 0.5 s, so the whole run ends in frame
    // 50.
    node->runAction(Sequence::create(there, there->reverse()));
    stepTo(50);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
    EXPECT_NEAR(node->getScaleX(), 1, 1e-6);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionComposition, SpawnReverseDelaysTheShorterPart) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create(MoveBy::create(0.2f, Vec2(20, 0)), MoveBy::create(0.1f, Vec2(0, 10)));
    // The node is placed where the forward spawn would leave it, so the reversal should bring it
    // back to the origin.
    node->setPosition(20, 10);
    node->runAction(spawn->reverse());
    stepTo(5);
    // Frame 5 is 0.1 s, half of the long part: x has gone from 20 to 10.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);  // the short part waits for the second half
    stepTo(10);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(ActionComposition, ReversesSwapTheirCounterparts) {
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(MoveBy::create(1, Vec2(1, 0)), 0.6f)->reverse()),
              nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceOut*>(EaseBounceIn::create(MoveBy::create(1, Vec2(1, 0)))->reverse()), nullptr);
    // The capture has to exist before reverse() is called, since that call writes the message. An
    // absolute move still returns an action, so callers do not get null.
    LogCapture logs;
    EXPECT_NE(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_TRUE(logs.contains("no reverse"));
}

TEST_F(ActionComposition, CloneRunsIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    Sequence* original = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10)));
    original->setTag(3);
    a->runAction(original);
    stepTo(5);
    b->runAction(original->clone());  // its time 0 is frame 6
    // Frame 10 is 0.08 s for the clone, so its first move has covered 8 of 10 units while the
    // original has already finished both moves.
    stepTo(10);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    EXPECT_NEAR(b->getPositionX(), 8, 1e-4);
    // At frame 11 the clone is exactly on the boundary: the first move is complete and the second
    // has not yet added anything to y.
    stepTo(11);
    EXPECT_NEAR(b->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(b->getPositionY(), 0, 1e-4);
    stepTo(16);
    EXPECT_EQ(b->getPosition(), Vec2(10, 10));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0);
}

TEST_F(ActionComposition, MovesStackWithOtherPositionChanges) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.2f, Vec2(0, 50)));
    stepTo(5);
    // Relative moves must add their own share to the current position instead of writing start +
    // delta. The jump of 1000 then survives, giving 1000 + 100 = 1100, and the two moves do not
    // overwrite each other.
    node->setPositionX(node->getPositionX() + 1000);  // a drag meanwhile
    stepTo(10);
    EXPECT_NEAR(node->getPositionX(), 1100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

Texture2D* makeTexture(int width, int height) {
    // Four bytes per pixel, all 255; the tests tell frames apart by their rectangle, so the pixel
    // content does not matter.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), width, height);
    return Texture2D::createWithImage(image);
}

TEST_F(ActionComposition, AnimateShowsEachFrameForItsDelay) {
    Texture2D* texture = makeTexture(30, 10);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 10.0f, 0, 10, 10)));
    SpriteFrame* original = SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 10));
    Sprite* sprite = Sprite::createWithSpriteFrame(original);
    scene_->addChild(sprite);
    // Three frames of 0.1 s played twice last 0.6 s, which is 30 steps; the picture changes at
    // multiples of 5.
    Animation* animation = Animation::create(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    std::vector<int> shown;
    for (int k : {0, 4, 5, 9, 10, 14, 15, 20, 25, 29}) {
        stepTo(k);
        // Stays -1 if none of the three frames is displayed, so an unexpected picture shows up as
        // a mismatch in the list.
        int index = -1;
        for (int i = 0; i < 3; ++i) {
            if (sprite->isFrameDisplayed(frames[i])) index = i;
        }
        shown.push_back(index);
    }
    // Frame 15 begins the second loop with picture 0 again, and frame 29 is the last step that
    // shows picture 2.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 1, 2, 2}));
    stepTo(30);
    // The original picture returns in the step in which the second loop ends.
    EXPECT_TRUE(sprite->isFrameDisplayed(original));
}

// A frame is set when the animation reaches it, not again on every step:
// what the sprite is given in between stays until the next frame is due.
TEST_F(ActionComposition, AnimateSetsEachFrameOnce) {
    Texture2D* texture = makeTexture(30, 10);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 2; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 10.0f, 0, 10, 10)));
    SpriteFrame* other = SpriteFrame::createWithTexture(texture, Rect(20, 0, 10, 10));
    Sprite* sprite = Sprite::createWithSpriteFrame(other);
    scene_->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(frames, 0.1f, 1)));
    stepTo(1);
    ASSERT_TRUE(sprite->isFrameDisplayed(frames[0]));
    sprite->setSpriteFrame(other);
    stepTo(3);
    EXPECT_TRUE(sprite->isFrameDisplayed(other)) << "the first frame is not set again";
    // The second picture is due at 0.1 s, which is frame 5, so by frame 6 it has replaced the one
    // set by hand.
    stepTo(6);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
}

TEST_F(ActionComposition, FollowKeepsTheFollowedChildCentred) {
    Node* world = addNode();
    Node* hero = Node::create();
    world->addChild(hero);
    hero->setPosition(100, 50);
    world->runAction(Follow::create(hero, Vec2(240, 160)));
    stepTo(1);
    // The world is shifted by the given point minus the hero's position: 240 - 100 = 140 and 160 -
    // 50 = 110.
    EXPECT_EQ(world->getPosition(), Vec2(140, 110));
    hero->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    stepTo(10);
    // The hero has moved to x = 110, so the world moves the opposite way, to 240 - 110 = 130.
    EXPECT_NEAR(world->getPositionX(), 130, 1e-3);
    hero->removeFromParent();
    // Taking the hero out of the world ends the follow action at the next step, instead of leaving
    // it running with nothing on stage to follow.
    stepTo(11);
    EXPECT_EQ(world->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine
