/*
 * Drives the sprayer and the suction by calling their touch phases directly, and checks where they
 * stop, how the mouth's water rises and falls, and when the hint and the sounds appear. The
 * fixture opens the scene with scripted kinds. Its hold helpers press and move a tool; the test
 * then runs frames so that polls and timers act, and ends the touch itself. Before a tool is taken
 * again 1.02 s must pass, since one still on its way home refuses the touch.
 */
#include <gtest/gtest.h>

#include "TreatmentTestSupport.h"
#include "particles/ProgressTimer.h"
#include "pieces/ParticleRemind.h"
#include "treatment/PopupUnlock.h"
#include "treatment/tools/SprayerAndSuction.h"

using namespace engine;

class WaterToolsTest : public TreatmentTest {
protected:
    // The base set-up has to come first: it writes the pictures the scene loads and resets the
    // shared Lib state. Naming the kinds keeps them from being drawn at random.
    void SetUp() override {
        TreatmentTest::SetUp();
        scene = openTreatment("2,3");
        water = scene->getWaterTools();
    }
    // A finger on the tool, moved by `by`; the tool's own phases take it.
    bool holdSprayer(const Vec2& by) {
        place(finger, water->getSprayer()->getPosition() + Vec2(-20, -20));
        // A refused press returns before any move, but `finger` already holds the new touch by
        // then.
        if (!water->onSprayerBegan(finger.touch.get(), nullptr)) return false;
        finger.moveTo(finger.at() + by);
        water->onSprayerMoved(finger.touch.get(), nullptr);
        return true;
    }
    bool holdSuction(const Vec2& by) {
        place(finger, water->getSuction()->getPosition() + Vec2(20, 20));
        if (!water->onSuctionBegan(finger.touch.get(), nullptr)) return false;
        finger.moveTo(finger.at() + by);
        water->onSuctionMoved(finger.touch.get(), nullptr);
        return true;
    }
    // A displacement to pass as `by`, not a point. It has to be worked out before the hold, while
    // the tool still stands where the move will start.
    Vec2 toMouth(const Sprite* tool) const { return scene->getMouthArea()->getPosition() - tool->getPosition(); }
    float level() const { return water->getWater()->getPercentage(); }

    TreatmentTeeth* scene = nullptr;
    SprayerAndSuction* water = nullptr;
    // Shared by both hold helpers, and each hold replaces its touch, so one tool must be released
    // before the next is held.
    Finger finger;
};

TEST_F(WaterToolsTest, TheToolsStayBelowAndRightOfTheirLimits) {
    struct Case {
        bool sprayer;
        Vec2 by;
        float limit;  // y for the sprayer, x for the suction
    };
    // Each tool gets a far move and a much shorter one, and both must end on exactly the same
    // limit.
    const Case cases[] = {{true, {0, 2000}, 870}, {true, {0, 596}, 870}, {false, {-2000, 0}, 150}, {false, {-492, 0}, 150}};
    for (const Case& c : cases) {
        if (c.sprayer) {
            ASSERT_TRUE(holdSprayer(c.by));
            EXPECT_FLOAT_EQ(water->getSprayer()->getPositionY(), c.limit);
            EXPECT_EQ(water->getSprayParticle()->getPosition(), water->getSprayer()->getPosition() + Vec2(50, -20));
            water->onSprayerEnded(finger.touch.get(), nullptr);
        } else {
            ASSERT_TRUE(holdSuction(c.by));
            EXPECT_FLOAT_EQ(water->getSuction()->getPositionX(), c.limit);
            EXPECT_EQ(water->getWind1()->getPosition(), water->getSuction()->getPosition());
            water->onSuctionEnded(finger.touch.get(), nullptr);
        }
        runSeconds(1.02f);
    }
    // Home again after 1 s, one below the other tools.
    EXPECT_EQ(water->getSprayer()->getPosition(), water->getSprayerHome());
    EXPECT_EQ(water->getSuction()->getLocalZOrder(), TreatmentTeeth::z_tool - 1);
}

TEST_F(WaterToolsTest, EachPollInTheMouthMovesTheWaterByItsStep) {
    ASSERT_TRUE(holdSprayer(toMouth(water->getSprayer())));
    EXPECT_TRUE(water->isSpraying());
    runFrames(90);
    EXPECT_NEAR(level(), 90 * SprayerAndSuction::kStepPerPoll, 0.6f);
    // After 190 polls the level must read exactly 100, so a step is at least 100 / 190, about
    // 0.53, and the rise has to stop at the top.
    runFrames(100);
    EXPECT_FLOAT_EQ(level(), 100);
    water->onSprayerEnded(finger.touch.get(), nullptr);
    EXPECT_FALSE(water->getSprayParticle()->isVisible());
    runSeconds(1.02f);

    ASSERT_TRUE(holdSuction(toMouth(water->getSuction())));
    runFrames(45);
    EXPECT_NEAR(level(), 100 - 45 * SprayerAndSuction::kStepPerPoll, 0.6f);
    // Outside the mouth area nothing changes.
    finger.moveTo(finger.at() + Vec2(300, 0));
    water->onSuctionMoved(finger.touch.get(), nullptr);
    const float held = level();
    runFrames(20);
    EXPECT_FLOAT_EQ(level(), held);
    water->onSuctionEnded(finger.touch.get(), nullptr);
    EXPECT_FALSE(water->getWind1()->isVisible());
    EXPECT_FALSE(water->getWind2()->isVisible());
}

TEST_F(WaterToolsTest, AnIdleMouthFillsTenSecondsLaterOverThreeSeconds) {
    runSeconds(9.9f);
    EXPECT_FLOAT_EQ(level(), 0);
    // 9.9 s and 1.62 s make 11.52 s: ten idle seconds and 1.52 s of the three-second rise, or
    // about 50.7 %, which the tolerance of 2 covers.
    runSeconds(1.62f);
    EXPECT_NEAR(level(), 50, 2);
    // A contact cancels the refill under way.
    ASSERT_TRUE(holdSuction(toMouth(water->getSuction())));
    // Two frames give the contact time to take effect before the level is noted. A refill still
    // running would add about 33 % in the second after the release.
    runFrames(2);
    const float held = level();
    water->onSuctionEnded(finger.touch.get(), nullptr);
    runSeconds(1);
    EXPECT_FLOAT_EQ(level(), held);
    // Under 20 % with the suction away the idle time counts again.
    water->getWater()->setPercentage(19);
    // One frame lets the tool notice the lowered level. The ten idle seconds and the three of the
    // rise then have to pass once more.
    runFrames(1);
    EXPECT_FALSE(water->isWaterBusy());
    runSeconds(10.1f);
    runSeconds(3.02f);
    EXPECT_FLOAT_EQ(level(), 100);
}

TEST_F(WaterToolsTest, TheWaterHintShowsOncePerToolAndTheSuctionWaitsForTheUnlockPopup) {
    ParticleRemind* hint = water->getHintWater();
    ASSERT_TRUE(holdSprayer(Vec2(0, 10)));
    EXPECT_TRUE(hint->isVisible());
    water->onSprayerEnded(finger.touch.get(), nullptr);
    EXPECT_FALSE(hint->isVisible());
    runSeconds(1.02f);
    ASSERT_TRUE(holdSprayer(Vec2(0, 10)));
    EXPECT_FALSE(hint->isVisible());
    water->onSprayerEnded(finger.touch.get(), nullptr);
    // Returning: not to be taken.
    EXPECT_FALSE(holdSprayer(Vec2(0, 10)));
    runSeconds(1.02f);

    scene->getPopupUnlock()->setVisible(true);
    // This refused press must not use up the suction's first hint, which is still expected once
    // the popup is hidden.
    EXPECT_FALSE(holdSuction(Vec2(0, 10)));
    EXPECT_TRUE(holdSprayer(Vec2(0, 10)));
    water->onSprayerEnded(finger.touch.get(), nullptr);
    scene->getPopupUnlock()->setVisible(false);
    ASSERT_TRUE(holdSuction(Vec2(0, 10)));
    EXPECT_TRUE(hint->isVisible());
    // Exactly one start also proves that the press refused under the popup played nothing.
    EXPECT_EQ(count("audio", R"("op":"playEffect","file":"sounds/tool_suction.mp3","loop":true)"), 1);
    water->onSuctionEnded(finger.touch.get(), nullptr);
}

TEST_F(WaterToolsTest, WithEffectsOffNoLoopStarts) {
    Lib::enable_sound = false;
    ASSERT_TRUE(holdSprayer(Vec2(0, 10)));
    water->onSprayerEnded(finger.touch.get(), nullptr);
    // Matches on the file name alone, so a log entry of whatever operation naming this sound would
    // fail the test.
    EXPECT_EQ(count("audio", "tool_spray.mp3"), 0);
}
