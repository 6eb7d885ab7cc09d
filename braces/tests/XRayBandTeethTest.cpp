/*
 * Runs the X-ray scene, where a monitor is dragged upwards until it snaps into place and a timed
 * scan begins. Touches move the monitor only after the X-ray is switched on, and the view shape
 * moves along with it. Once it is placed, two roads lead to the glue scene: the clock runs out, or
 * a tap on the monitor cuts the scan short and shuts off the clock's own exit. Sounds, events and
 * scene changes are counted in the host log.
 */
#include "braces/XRayBandTeeth.h"

#include <gtest/gtest.h>

#include "BracesTestSupport.h"
#include "core/scene/Sprite.h"
#include "hostapi/StateRegistry.h"
#include "particles/ProgressTimer.h"
#include "pieces/TeethSpecial.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class XRayBandTeethTest : public BracesTest {
protected:
    XRayBandTeeth* open() { return runScene<XRayBandTeeth>(XRayBandTeeth::createScene()); }

    // Button on, then a drag of the monitor from its centre by dy in steps.
    void dragMonitor(XRayBandTeeth* xray, float dy, int steps, bool release = true) {
        // The grip is 100 px above the monitor's position, and a test that continues the drag has
        // to add the same offset. dy is split into equal moves, so 400 in 4 steps is 100 each.
        Vec2 at = xray->getMonitor()->getPosition() + Vec2(0, 100);
        down(at);
        for (int i = 0; i < steps; ++i) {
            at.y += dy / static_cast<float>(steps);
            move(at);
        }
        if (release) up(at);
    }
    static void switchOn(XRayBandTeeth* xray) { xray->actionXRay(); }

    int sceneReplaces() const { return count("scene", "\"op\":\"replace\""); }
};

// The result goes straight into Lib::index_of_char, so a name missing from the list would put -1
// there.
int indexOf(const std::string& name) {
    for (size_t i = 0; i < LIST_CHARACTER.size(); ++i)
        if (LIST_CHARACTER[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST_F(XRayBandTeethTest, StartsABracesRunWithItsTrackArchesAndPicture) {
    // Leftovers of an earlier run are planted first; without them the checks below could pass
    // though the scene had reset nothing.
    Lib::index_stage = 0;
    Lib::check_done_game = true;
    Lib::check_clear_vector_stage_game = true;
    TeethSpecial::vector_teeth_special.pushBack(TeethSpecial::createTeethSpecial());
    Lib::index_of_char = indexOf("PRINCESS");
    XRayBandTeeth* xray = open();
    ASSERT_TRUE(xray);
    EXPECT_EQ(Lib::id_scene, SceneId::XRayBandTeeth);
    EXPECT_EQ(Lib::index_stage, 2);
    EXPECT_FALSE(Lib::check_done_game);
    EXPECT_FALSE(Lib::check_clear_vector_stage_game);
    EXPECT_TRUE(TeethSpecial::vector_teeth_special.empty());
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_3.mp3","loop":true,"volume":1.0)"), 1);
    EXPECT_EQ(count("screen", "XRayBandTeeth_scene"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"game_XRayBand_step1_start", "game_brace_start", "game_brace_step1"}));

    // The number picks one of three suffixes, so a value outside 0 to 2 has to stop the test
    // before the array is read.
    ASSERT_GE(Lib::number_of_band_teeth, 0);
    ASSERT_LE(Lib::number_of_band_teeth, 2);
    const char* const suffix[] = {"_down", "_up", ""};
    EXPECT_EQ(xray->getXRayPicture()->getResourceName(),
              std::string("images/x_ray/PRINCESS") + suffix[Lib::number_of_band_teeth] + ".png");
    // PRINCESS keeps the default body place here, and the picture sits 584 above it.
    EXPECT_EQ(xray->getFace().getBody()->getPosition(), Vec2(375, 316));
    // Picture and view shape sit in a parent whose origin is at scene height 667: 316 + 584 = 900
    // becomes 233, and the monitor's 300 becomes -367 for the shape.
    EXPECT_EQ(xray->getXRayPicture()->getPosition(), Vec2(0, 316 + 584 - 667));
    EXPECT_FLOAT_EQ(xray->getMonitorTarget(), 565 + 182);
    EXPECT_EQ(xray->getMonitor()->getPosition(), Vec2(375, 300));
    EXPECT_EQ(xray->getViewShape()->getPosition(), Vec2(0, 300 - 667));
}

TEST_F(XRayBandTeethTest, TheMonitorTakesTouchesOnlyOnceTheXRayIsOn) {
    XRayBandTeeth* xray = open();
    dragMonitor(xray, 400, 4);
    EXPECT_EQ(xray->getMonitor()->getPositionY(), 300) << "off: the touch went to the scene";
    EXPECT_FALSE(xray->isMonitorPlaced());

    switchOn(xray);
    switchOn(xray);
    EXPECT_TRUE(xray->isXRayOn());
    EXPECT_EQ(audio("playEffect", "sounds/click.mp3"), 1) << "the button works once";
    EXPECT_EQ(xray->getXRayButton()->getNormalTextureName(), "images/xray_button_on.png");
    EXPECT_TRUE(xray->getArrow()->isVisible());
}

TEST_F(XRayBandTeethTest, DragFollowsTheFingerDownAndUpButALetGoMonitorReturnsToItsStart) {
    XRayBandTeeth* xray = open();
    switchOn(xray);
    dragMonitor(xray, -120, 3, false);
    EXPECT_FLOAT_EQ(xray->getMonitor()->getPositionY(), 180) << "no floor while the finger is down";
    EXPECT_FLOAT_EQ(xray->getViewShape()->getPositionY(), 180 - 667);
    EXPECT_FALSE(xray->getArrow()->isVisible());
    // The finger is still 100 above the monitor, which is now at 180. Moving it by (40, 60) lifts
    // the monitor to 240, and the 40 sideways are dropped.
    const Vec2 finger = xray->getMonitor()->getPosition() + Vec2(0, 100);
    move(finger + Vec2(40, 60));
    EXPECT_FLOAT_EQ(xray->getMonitor()->getPositionY(), 240);
    EXPECT_EQ(xray->getMonitor()->getPositionX(), 375) << "x never changes";
    // Letting go before the snap puts both nodes back at once: no frame runs between the release
    // and the checks.
    up(finger + Vec2(40, 60));
    EXPECT_FLOAT_EQ(xray->getMonitor()->getPositionY(), 300);
    EXPECT_FLOAT_EQ(xray->getViewShape()->getPositionY(), 300 - 667);
    EXPECT_FALSE(xray->isMonitorPlaced());
}

TEST_F(XRayBandTeethTest, SnapsOnTheFirstMoveThatReachesTheMarginAndScansForFiveSeconds) {
    XRayBandTeeth* xray = open();
    switchOn(xray);
    const float target = xray->getMonitorTarget();
    // A single move takes the monitor from 300 to target + 24, past the target, and it is still
    // not placed: the height that triggers the snap lies above the place it snaps to.
    dragMonitor(xray, target + 24 - 300, 1, false);
    EXPECT_FALSE(xray->isMonitorPlaced()) << "24 px short of the margin";
    move(xray->getMonitor()->getPosition() + Vec2(0, 100 + 900));
    EXPECT_TRUE(xray->isMonitorPlaced());
    EXPECT_NE(engine::StateRegistry::toJson().find(R"("XRayBandTeeth::monitor_placed":true)"), std::string::npos);
    EXPECT_EQ(xray->getMonitor()->getPositionY(), target) << "an overshoot lands on the target";
    EXPECT_EQ(count("audio", R"("op":"playEffect","file":"sounds/tool_xray.mp3","loop":true,"volume":1.0)"), 1);
    EXPECT_TRUE(xray->getLaser()->isVisible());
    ASSERT_TRUE(xray->getClock());
    up(Vec2(375, 900));

    // At 4.9 s the scan still sounds and at 5.1 s it has stopped. The scene change is a separate
    // step that follows within the next half second.
    runSeconds(4.9f);
    EXPECT_EQ(audio("stopEffect", "sounds/tool_xray.mp3"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(audio("stopEffect", "sounds/tool_xray.mp3"), 1) << "the tick stops the scan";
    EXPECT_EQ(event("game_XRayBand_step3"), 0);
    runSeconds(0.5f);
    EXPECT_EQ(event("game_XRayBand_step3"), 1);
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"GlueBandTeeth","transition":"fade","duration":0.5)"), 1);
    EXPECT_EQ(count("ad", "\"op\":\"show\""), 0) << "no interstitial on the clock's road";
}

TEST_F(XRayBandTeethTest, ATapOnThePlacedMonitorSkipsTheScanThroughAnInterstitialOnce) {
    XRayBandTeeth* xray = open();
    switchOn(xray);
    dragMonitor(xray, 400, 2);
    ASSERT_TRUE(xray->isMonitorPlaced());
    runSeconds(2);
    const Vec2 monitor = xray->getMonitor()->getPosition();
    tapAt(monitor);
    tapAt(monitor);
    EXPECT_TRUE(xray->isNextRequested());
    EXPECT_EQ(audio("stopEffect", "sounds/tool_xray.mp3"), 1);
    EXPECT_EQ(audio("playEffect", "sounds/done_tool.mp3"), 1);
    EXPECT_EQ(event("game_XRayBand_step2"), 1);
    EXPECT_EQ(xray->getScanSound(), -1);
    runSeconds(0.9f);
    EXPECT_EQ(sceneReplaces(), 0);
    runSeconds(0.2f);
    EXPECT_EQ(sceneReplaces(), 1);
    // By now 2 + 1.1 + 5 = 8.1 s have passed since the monitor was placed, well beyond the
    // five-second scan, so a clock still running would have replaced the scene a second time.
    runSeconds(5);
    EXPECT_EQ(sceneReplaces(), 1) << "the clock's exit never runs";
    EXPECT_EQ(event("game_XRayBand_step3"), 1);
    EXPECT_EQ(runningClass(), "GlueBandTeeth");
}

TEST_F(XRayBandTeethTest, LeavingTheStageStopsTheScanSoundAndEffectsOffScanSilently) {
    XRayBandTeeth* xray = open();
    switchOn(xray);
    dragMonitor(xray, 400, 2);
    // The scan sound loops, so a scene left in mid-scan has to stop it, or it would play on in the
    // next one.
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(2);
    EXPECT_EQ(audio("stopEffect", "sounds/tool_xray.mp3"), 1);

    Lib::enable_sound = false;
    XRayBandTeeth* silent = open();
    switchOn(silent);
    dragMonitor(silent, 400, 2);
    EXPECT_TRUE(silent->isMonitorPlaced());
    EXPECT_EQ(silent->getScanSound(), -1);
    // The count covers the whole test: the one play belongs to the first scene, so the silent one
    // added none, and its sound id stayed at -1.
    EXPECT_EQ(audio("playEffect", "sounds/tool_xray.mp3"), 1);
}
