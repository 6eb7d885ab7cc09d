/*
 * Drives the drill, saw, needle and tweezers through the real treatment scene with simulated
 * touches. Each test opens a scene holding its tool, waits for the unlock, puts the tool's working
 * part on a target and steps time to see when contacts count. The timings matter because drill and
 * saw work by repeated contacts about a second apart, while the needle hands over to a second
 * syringe and the tweezers carry their target to a tray. Releasing a tool midway is tested too,
 * since a contact should count only while the tool is held.
 */
#include <gtest/gtest.h>

#include <string>

#include "TreatmentTestSupport.h"
#include "particles/ProgressTimer.h"
#include "pieces/ParticleRemind.h"
#include "treatment/tools/DentalDrillTool.h"
#include "treatment/tools/NeedleTool.h"
#include "treatment/tools/SawTool.h"
#include "treatment/tools/TweezersTool.h"

using namespace engine;

namespace {

// Uses the box and not the node's position, because an anchor away from the middle would put the
// position off the visible body. The result is in the parent's coordinates.
Vec2 centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

}  // namespace

// Tools whose targets take timed contacts or a second syringe.
class ContactToolsTest : public TreatmentTest {
protected:
    // The pictures are written before a scene is opened, as sprites take their size from them and
    // the tests aim at the boxes that result.
    void SetUp() override {
        TreatmentTest::SetUp();
        writePicture("images/tool_dentaldrill_1.png", 120, 245);
        writePicture("images/tool_dentaldrill_2.png", 120, 227);
        writePicture("images/tool_tweezers_action.png", 70, 300);
        writePicture("images/tweezers_tray.png", 340, 120);
        writePicture("images/saw.png", 60, 30);
        for (int i = 1; i <= 4; ++i) {
            writePicture("images/dentaldrillhole/dental_drill_hole_" + std::to_string(i) + ".png", 30, 30);
            writePicture("images/needleacne/needle_acne_" + std::to_string(i) + ".png", 40, 40);
        }
        for (const char* tooth : {"td3", "td5", "tu4", "tu6"})
            for (int v = 1; v <= 2; ++v) writePicture(std::string("images/sawdirty/") + tooth + "_" + std::to_string(v) + ".png", 50, 40);
        for (int i = 0; i < 4; ++i) writePicture("images/tweezersdirty/" + std::to_string(i) + ".png", 30, 30);
    }

    // Gives null when the scene has no tool of that name or it is of another class, so callers
    // assert on the result first. The scene is also kept in the member for later use.
    template <class Tool>
    Tool* open(const std::string& kinds, const std::string& name) {
        scene = openTreatment(kinds);
        scene->doneUnlock();
        // The tools are used only after this wait, which follows the unlock.
        runSeconds(2.1f);
        return dynamic_cast<Tool*>(scene->findTool(name));
    }

    TreatmentTeeth* scene = nullptr;
    Finger finger;
};

TEST_F(ContactToolsTest, ADrillOnAHoleTakesTwoSecondsAndWhirrsOnlyOverOpenHoles) {
    // A fixed seed makes the scene's random choices repeat from run to run. The challenge settings
    // below must also be in place before the scene is built.
    Random::seed(3);
    Lib::is_achivement = true;
    Lib::string_check_name_tool = "DENTALDRILL1";
    auto* drill = open<DentalDrillTool>("7", "tool_dentaldrill1");
    ASSERT_NE(drill, nullptr);
    DentalDrillHole* hole = drill->getHoles().at(0);
    // Its anchor lies left of its body: take it by the body.
    place(finger, centreOf(drill->getSprite()));
    ASSERT_TRUE(drill->onTouchBegan(finger.touch.get(), nullptr));
    moveTipTo(drill, finger, centreOf(hole));
    // Contacts are read just after they fall due: one by 0.12 s, two by 1.12 s, and the hole is
    // clean by 2.12 s.
    runSeconds(0.12f);
    EXPECT_EQ(hole->count_clean, 1);
    EXPECT_EQ(count("audio", "tool_dentaldrill.mp3"), 1);
    // Re-triggered about once a second while the tip stays on.
    runSeconds(1.0f);
    EXPECT_EQ(count("audio", "\"file\":\"sounds/tool_dentaldrill.mp3\""), 2);
    EXPECT_EQ(hole->count_clean, 2);
    EXPECT_FALSE(hole->is_clean);
    runSeconds(1.0f);
    EXPECT_TRUE(hole->is_clean);
    // Off the holes: silent and straight at the next tick.
    moveTipTo(drill, finger, Vec2(700, 1200));
    runSeconds(0.12f);
    EXPECT_FALSE(drill->isSoundOn());
    EXPECT_FLOAT_EQ(drill->getSprite()->getRotation(), 0);
    EXPECT_TRUE(drill->getCountersink1()->isVisible() && drill->getCountersink2()->isVisible());

    // Released and flying home over a hole: it whirrs but cleans nothing.
    DentalDrillHole* next = drill->getHoles().at(1);
    release(drill, finger);
    // Stops the flight home that the release began; otherwise the drill would move off the hole
    // while time runs.
    drill->getSprite()->stopAllActions();
    const Rect tip = drill->tipRect();
    // Shifts the sprite by the gap between the tip's centre and the hole's centre. With a tip at
    // (100, 100) and a hole at (130, 80) it moves by (30, -20), whatever its anchor.
    drill->getSprite()->setPosition(drill->getSprite()->getPosition() + centreOf(next) -
                                    Vec2(tip.origin.x + tip.size.width / 2, tip.origin.y + tip.size.height / 2));
    runSeconds(0.3f);
    // Sound depends on the tip being over an open hole, but cleaning also needs the drill held.
    EXPECT_TRUE(drill->isSoundOn());
    EXPECT_EQ(next->count_clean, 0);
}

TEST_F(ContactToolsTest, TheSawWearsALumpInThreeContactsOnlyWhileHeld) {
    auto* saw = open<SawTool>("14", "tool_saw");
    ASSERT_NE(saw, nullptr);
    SawDirty* lump = saw->getLumps().at(0);
    ASSERT_TRUE(pickUp(saw, finger));
    EXPECT_EQ(count("audio", "tool_saw.mp3"), 1);
    const Rect blade = saw->bladeRect();
    // The finger moves by the gap from the blade to the lump, and the saw follows by the same
    // amount, so the blade's centre lands on the lump.
    finger.moveTo(finger.at() + centreOf(lump) - Vec2(blade.origin.x + blade.size.width / 2, blade.origin.y + blade.size.height / 2));
    saw->onTouchMoved(finger.touch.get(), nullptr);
    runSeconds(0.1f);
    EXPECT_EQ(lump->count_clean, 1);
    // 0.9 s after the move there is still one contact; the next check, at 1.2 s, finds the second.
    runSeconds(0.8f);
    EXPECT_EQ(lump->count_clean, 1);  // never two contacts within 1 s
    runSeconds(0.3f);
    EXPECT_EQ(lump->count_clean, 2);
    // Released: the fade under way ends, but the poll needs the saw held.
    release(saw, finger);
    // Long enough for a third contact if the saw were still held.
    runSeconds(1.5f);
    EXPECT_EQ(lump->count_clean, 2);
    EXPECT_FLOAT_EQ(saw->getBlade()->getRotation(), 0);

    // With the effects off no saw sound starts; the blade still spins.
    Lib::enable_sound = false;
    ASSERT_TRUE(pickUp(saw, finger));
    // The count stays at the 1 left by the first pick-up, so this second one added no sound.
    EXPECT_EQ(count("audio", "tool_saw.mp3"), 1);
    runSeconds(0.05f);
    EXPECT_NE(saw->getBlade()->getRotation(), 0);
}

TEST_F(ContactToolsTest, TheActionSyringeTakesOneTapAndReArmsWhenTheNeedleIsHome) {
    auto* needle = open<NeedleTool>("0", "tool_needle");
    ASSERT_NE(needle, nullptr);
    ASSERT_TRUE(pickUp(needle, finger));
    moveTipTo(needle, finger, needle->getDots().at(0)->getPosition());
    ASSERT_TRUE(needle->isPlaced());
    EXPECT_FALSE(needle->getSprite()->isVisible());
    // While the needle is placed it takes no new touch; the action syringe has to be used first.
    EXPECT_FALSE(needle->onTouchBegan(finger.touch.get(), nullptr));
    release(needle, finger);

    // A separate finger, because the action syringe has its own touch handlers apart from the
    // needle's.
    Finger tap;
    place(tap, needle->getActionSyringe()->getPosition() - Vec2(0, 20));
    ASSERT_TRUE(needle->onActionBegan(tap.touch.get(), nullptr));
    // A second press before the first has ended is refused, which keeps it to one tap.
    EXPECT_FALSE(needle->onActionBegan(tap.touch.get(), nullptr));
    needle->onActionEnded(tap.touch.get(), nullptr);
    EXPECT_TRUE(needle->getSpots().at(0)->is_clean);
    // From the tap, the blood is full by 1.02 s, the syringe gives way to the needle by 1.32 s,
    // the marker still reads 0 at 2.17 s, and by 2.42 s the needle is home and everything is
    // reset.
    runSeconds(1.02f);
    EXPECT_FLOAT_EQ(needle->getBlood()->getPercentage(), 100);
    runSeconds(0.3f);
    EXPECT_FALSE(needle->getActionSyringe()->isVisible());
    EXPECT_TRUE(needle->getSprite()->isVisible());
    // The needle is visible again but still flying home, so it stays marked as placed until it
    // arrives.
    EXPECT_TRUE(needle->isPlaced());
    runSeconds(0.85f);
    EXPECT_EQ(needle->getActionMarker()->getTag(), 0);
    runSeconds(0.25f);
    EXPECT_EQ(needle->getSprite()->getPosition(), needle->getHome());
    EXPECT_FALSE(needle->isPlaced());
    EXPECT_EQ(needle->getActionMarker()->getTag(), 1);
    EXPECT_FLOAT_EQ(needle->getBlood()->getPercentage(), 0);
}

TEST_F(ContactToolsTest, TweezersLetGoOfABitAnywhereButTheTray) {
    auto* tweezers = open<TweezersTool>("11", "tool_tweezers");
    ASSERT_NE(tweezers, nullptr);
    ASSERT_TRUE(pickUp(tweezers, finger));
    TweezersDirty* bit = tweezers->getBits().at(1);
    moveTipTo(tweezers, finger, centreOf(bit));
    ASSERT_TRUE(tweezers->isHolding());
    EXPECT_EQ(tweezers->getHeldIndex(), 1);
    EXPECT_FALSE(bit->isVisible());
    // Picking up a bit is silent; the sound comes when it drops in the tray.
    EXPECT_EQ(count("audio", "tool_tweezers.mp3"), 0);
    // Another bit while holding: nothing changes.
    moveTipTo(tweezers, finger, centreOf(tweezers->getBits().at(0)));
    EXPECT_EQ(tweezers->getHeldIndex(), 1);
    release(tweezers, finger);
    // Letting go away from the tray undoes the pick: the bit shows again in the mouth, stays
    // unclean, and its copy in the tray stays hidden.
    EXPECT_TRUE(bit->isVisible());
    EXPECT_FALSE(bit->is_clean);
    EXPECT_FALSE(tweezers->getTrayBits().at(1)->isVisible());
    // The hold is not cleared at the release itself; by 1.05 s later it is.
    runSeconds(1.05f);
    EXPECT_FALSE(tweezers->isHolding());

    // Picked again and dropped: it lies in its own place in the tray.
    ASSERT_TRUE(pickUp(tweezers, finger));
    runSeconds(0.55f);
    moveTipTo(tweezers, finger, centreOf(bit));
    moveTipTo(tweezers, finger, tweezers->getTray()->getPosition());
    EXPECT_TRUE(bit->is_clean);
    // Bits and tray copies are paired by index, so bit 1 shows tray copy 1.
    EXPECT_TRUE(tweezers->getTrayBits().at(1)->isVisible());
    EXPECT_FLOAT_EQ(tweezers->getTrayBits().at(1)->getPositionX(), 187);
    EXPECT_EQ(count("audio", "tool_tweezers.mp3"), 1);
}
