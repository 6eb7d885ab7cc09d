/*
 * Plays the last braces scene through as a finger would: wires are fitted by dragging a style or
 * tracing the dots, then bands are dropped on the brackets, and the closing show leads to
 * PaintTeeth. open sets the arch and the bracket names before it creates the scene, and a test
 * that wants a style unlocked from the start writes its key before open. The gesture helpers aim
 * at positions read from the scene, so they follow a change of layout.
 */
#include "braces/FinalBandTeeth.h"

#include <gtest/gtest.h>

#include "BracesTestSupport.h"
#include "core/scene/Sprite.h"
#include "frontend/MainMenu.h"
#include "frontend/PopupNetWork.h"
#include "hostapi/StateRegistry.h"
#include "particles/ProgressTimer.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class FinalBandTeethTest : public BracesTest {
protected:
    // Arch 0 is the lower, 1 the upper and 2 both, so 2 gets sixteen bracket styles and the others
    // eight. The result is null when the scene has no such layer.
    FinalBandTeeth* open(int arch) {
        Lib::number_of_band_teeth = arch;
        Lib::vector_name_big_band_tooth.clear();
        for (int k = 0; k < (arch == 2 ? 16 : 8); ++k)
            Lib::vector_name_big_band_tooth.push_back(LIST_BAND_TOOTH_STYLE[static_cast<size_t>(k)]);
        return runScene<FinalBandTeeth>(FinalBandTeeth::createScene());
    }
    // Returned by reference, so a test that keeps the wire sees its flags change as the gestures
    // go on.
    static const FinalBandTeeth::ArchWire& lower(FinalBandTeeth* scene) { return scene->getArch(FinalBandTeeth::kLower); }
    static const FinalBandTeeth::ArchWire& upper(FinalBandTeeth* scene) { return scene->getArch(FinalBandTeeth::kUpper); }

    // Drags the style in view of the arch up onto its target.
    static void dragStyleOn(FinalBandTeeth* scene, FinalBandTeeth::Arch arch) {
        const FinalBandTeeth::ArchWire& wire = scene->getArch(arch);
        const Vec2 from = wire.row_rest;
        // Straight up: x stays that of the row, and the target gives just the height.
        const Vec2 to = from + Vec2(0, wire.target->getPositionY() - from.y);
        down(from);
        move(from + (to - from) * 0.5f);
        move(to);
        up(to);
    }
    // A finger along the dots from the first (or the last) to the goal.
    static void traceAlong(const FinalBandTeeth::ArchWire& wire, bool fromLeft) {
        const size_t n = wire.path_zones.size();
        // Counts from the far end for a trace from the right: with n = 11, step 0 is zone 10 and
        // step 10 is zone 0.
        auto dot = [&](size_t i) { return wire.path_zones.at(fromLeft ? i : n - 1 - i)->getPosition(); };
        down(dot(0));
        for (size_t i = 1; i < n; ++i) move(dot(i));
        up(dot(n - 1));
    }
    // Picks band i up and drops it so that it lies on the point.
    static void dropBand(FinalBandTeeth* scene, size_t i, const Vec2& on) {
        Sprite* band = scene->getRubberBands().at(i);
        const Vec2 start = band->getPosition();
        down(start);
        // A band may shift when it is picked up, so the finger's way is measured from where the
        // band is now. If it hangs 60 above the finger, the finger stops 60 below the point and
        // the band lies on it.
        const Vec2 held = band->getPosition();
        move(start + (on - held));
        up(start + (on - held));
    }
};

}  // namespace

TEST_F(FinalBandTeethTest, BuildsBracketsOnTheBracedTeethAndOneStyleRowWithBadges) {
    // Set before open, because the badges are already there once the scene is built.
    UserDefault::getInstance()->setBoolForKey("gem_string_down", true);
    FinalBandTeeth* scene = open(0);
    ASSERT_TRUE(scene);
    EXPECT_EQ(Lib::id_scene, SceneId::FinalBandTeeth);
    EXPECT_EQ(event("game_brace_step3"), 1);
    EXPECT_EQ(count("screen", "FinalBandTeeth_scene"), 1);
    EXPECT_EQ(scene->getParts().getMainMenu()->getLocalZOrder(), 20);
    ASSERT_EQ(scene->getBrackets().size(), 8u);
    // open pushed the styles in list order, so style k belongs to tooth k.
    for (size_t k = 0; k < 8; ++k) {
        const BraceTeeth* bracket = scene->getBrackets().at(k);
        EXPECT_EQ(bracket->getResourceName(), "images/bandteethgame/smallbandteeth/" + LIST_BAND_TOOTH_STYLE[k] + ".png");
        EXPECT_EQ(bracket->getPosition(), scene->getFace().getArchTeeth().at(k)->getPosition());
        EXPECT_FLOAT_EQ(bracket->scale_brace, static_cast<float>(LIST_BAND_TOOTH_SCALE[k]));
        EXPECT_FLOAT_EQ(bracket->rotation_brace, static_cast<float>(LIST_TOOTH_ROTATION[k]));
        EXPECT_EQ(scene->getAnchors().at(k)->getPosition(), bracket->getPosition());
    }
    EXPECT_EQ(lower(scene).style_pictures.size(), 12u);
    EXPECT_TRUE(upper(scene).style_pictures.empty());
    EXPECT_EQ(lower(scene).row_rest, Vec2(375, 145));
    // "normal" never has a badge; "gem" is unlocked; the other ten are locked.
    EXPECT_EQ(scene->getLockBadges().size(), 10u);
    EXPECT_EQ(scene->getIndexVideo("normal"), -1);
    EXPECT_EQ(scene->getIndexVideo("gem"), -1);
    EXPECT_GE(scene->getIndexVideo("heart"), 0);
    EXPECT_EQ(lower(scene).path_dots.size(), 11u);
    EXPECT_EQ(lower(scene).path_zones.at(3)->getScale(), 3);
    EXPECT_FALSE(scene->getNextButton()->isVisible());
}

TEST_F(FinalBandTeethTest, WithBothArchesOnlyTheLowerRowCarriesBadgesAndAStyleNeedsBothKeys) {
    UserDefault::getInstance()->setBoolForKey("gem_string_down", true);
    UserDefault::getInstance()->setBoolForKey("coin_string_down", true);
    UserDefault::getInstance()->setBoolForKey("coin_string_up", true);
    // gem holds one of its two keys and stays locked; coin holds both, so twelve styles less
    // normal and coin leave ten badges.
    FinalBandTeeth* scene = open(2);
    EXPECT_EQ(scene->getBrackets().size(), 16u);
    EXPECT_EQ(lower(scene).row_rest, Vec2(375, 89));
    EXPECT_EQ(upper(scene).row_rest, Vec2(375, 199));
    EXPECT_GE(scene->getIndexVideo("gem"), 0) << "one key is not enough";
    EXPECT_EQ(scene->getIndexVideo("coin"), -1);
    EXPECT_EQ(scene->getLockBadges().size(), 10u);
    // The badge hangs 60 above the lower row at 89; on the upper row at 199 it would be at 259.
    EXPECT_EQ(scene->getLockBadges().at(0)->getPositionY(), 89 + 60);

    // Writes the upper key that gem lacked. No rubber key is written, because the bands come after
    // the wires.
    scene->clearVideo("gem");
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("gem_string_up", false));
    EXPECT_EQ(scene->getIndexVideo("gem"), -1);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("gem_rubber", false)) << "no bands yet";
    // A name without a badge just has to return.
    scene->clearVideo("nothing");
}

TEST_F(FinalBandTeethTest, DraggingTheStyleOntoTheArchFitsTheWireAndStartsTheBands) {
    FinalBandTeeth* scene = open(0);
    // No key is needed here: the style in view at first is normal, which is unlocked.
    dragStyleOn(scene, FinalBandTeeth::kLower);
    ASSERT_TRUE(lower(scene).fitted);
    ASSERT_TRUE(lower(scene).fitted_wire);
    EXPECT_EQ(lower(scene).fitted_wire->getPosition(), lower(scene).target->getPosition());
    EXPECT_EQ(lower(scene).fitted_wire->getResourceName(), "images/toolstrings/string_down_normal.png");
    EXPECT_FALSE(lower(scene).runner) << "the runner is gone";
    EXPECT_TRUE(lower(scene).path_dots.empty());
    EXPECT_EQ(audio("playEffect", "sounds/done_tool.mp3"), 1);
    EXPECT_EQ(scene->getRubberBands().size(), 15u);
    EXPECT_FALSE(scene->getPrevStyleArrow());
    EXPECT_TRUE(scene->isTouchOpen());
}

TEST_F(FinalBandTeethTest, TraceFromEitherEndInsideTheZonesFitsTheWire) {
    FinalBandTeeth* scene = open(0);
    traceAlong(lower(scene), false);
    EXPECT_TRUE(lower(scene).fitted) << "right to left";

    // A new scene, since the wire in the first one is fitted already.
    FinalBandTeeth* again = open(0);
    const FinalBandTeeth::ArchWire& wire = lower(again);
    const Vec2 first = wire.path_zones.at(0)->getPosition();
    const Vec2 second = wire.path_zones.at(1)->getPosition();
    down(first);
    move(second);
    // This point is held, so the last accepted x stays second.x. The next point is therefore
    // judged as 50 behind, not as 1 behind this one.
    move(Vec2(second.x - 49, first.y));
    EXPECT_TRUE(wire.tracing) << "49 back goes on";
    move(Vec2(second.x - 50, first.y));
    EXPECT_FALSE(wire.tracing) << "50 back ends it";
    // The finger goes on over the remaining zones without lifting, which must not revive the
    // trace.
    for (size_t i = 2; i < wire.path_zones.size(); ++i) move(wire.path_zones.at(i)->getPosition());
    up(wire.path_zones.back()->getPosition());
    EXPECT_FALSE(wire.fitted) << "an ended trace stays ended";

    // A fresh touch starts over. Leaving the zones ends this trace as well, and the full one after
    // it shows that a failed try does not block the next.
    down(first);
    move(Vec2(375, 900));
    EXPECT_FALSE(wire.tracing) << "left the zones";
    up(Vec2(375, 900));
    traceAlong(wire, true);
    EXPECT_TRUE(wire.fitted);
}

TEST_F(FinalBandTeethTest, ALockedStyleCannotBeTracedItsBadgePulsesAndNoVideoIsAsked) {
    FinalBandTeeth* scene = open(0);
    scene->nextString();
    // Falls into the wait begun by the first call and is dropped, so the page is 1 and not 2.
    scene->nextString();
    EXPECT_EQ(scene->getStylePage(), 1) << "the arrows wait 0.55 s";
    runSeconds(0.6f);
    EXPECT_EQ(lower(scene).style_pictures.at(1)->getPosition(), Vec2(375, 145));
    Sprite* badge = scene->getLockBadges().at(static_cast<size_t>(scene->getIndexVideo("gem")));
    EXPECT_EQ(badge->getPositionX(), 375) << "the badge came along";

    // The badge pulses while the finger is down; lifting it has to stop the pulse and restore
    // scale 1, whatever size the pulse had reached.
    down(lower(scene).path_zones.at(0)->getPosition());
    EXPECT_GT(badge->getNumberOfRunningActions(), 0u);
    move(lower(scene).path_zones.at(1)->getPosition());
    up(lower(scene).path_zones.at(1)->getPosition());
    EXPECT_EQ(badge->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(badge->getScale(), 1);
    EXPECT_EQ(count("ad", "\"op\":\"show\""), 0);
    EXPECT_EQ(event("show_ads_reward"), 0);

    // Offline, a request for a video ends in the network popup, which is how the test sees that
    // the tap asked for one.
    HostState::setOnline(false);
    tapAt(lower(scene).row_rest);
    EXPECT_TRUE(scene->getParts().getPopupNetWork()->isVisible()) << "the picture itself asks";
    EXPECT_FALSE(lower(scene).fitted);

    // Page 1 goes to 0 and then round to 11; the 0.6 s after each call outlasts the arrows' wait.
    scene->prevString();
    runSeconds(0.6f);
    scene->prevString();
    runSeconds(0.6f);
    EXPECT_EQ(scene->getStylePage(), 11) << "down from style 0 wraps to style 11";
}

TEST_F(FinalBandTeethTest, AnUpperHeartWireSitsFifteenAboveItsTarget) {
    UserDefault::getInstance()->setBoolForKey("heart_string_up", true);
    FinalBandTeeth* scene = open(1);
    for (int i = 0; i < 5; ++i) {
        scene->nextString();
        runSeconds(0.6f);
    }
    // Five steps from normal must land on heart. If the list's order changes, the test stops here
    // instead of dragging the wrong style.
    ASSERT_EQ(LIST_STRING_STYLE[static_cast<size_t>(scene->getStylePage())], "heart");
    dragStyleOn(scene, FinalBandTeeth::kUpper);
    ASSERT_TRUE(upper(scene).fitted);
    EXPECT_EQ(upper(scene).fitted_wire->getPosition(), upper(scene).target->getPosition() + Vec2(0, 15));
}

TEST_F(FinalBandTeethTest, WithBothArchesTheBandsComeAfterTheSecondWire) {
    FinalBandTeeth* scene = open(2);
    // The upper wire goes first and the bands still wait for the lower one.
    traceAlong(upper(scene), true);
    EXPECT_TRUE(upper(scene).fitted);
    EXPECT_TRUE(scene->getRubberBands().empty());
    traceAlong(lower(scene), true);
    EXPECT_EQ(scene->getRubberBands().size(), 15u);
    for (const Sprite* badge : scene->getLockBadges()) {
        // rfind at position 0 tests for a prefix: names starting with rubber belong to bands and
        // are passed over. The wire badges are hidden, though still in the list.
        if (badge->getName().rfind("rubber", 0) != 0) {
            EXPECT_FALSE(badge->isVisible()) << badge->getName();
        }
    }
}

TEST_F(FinalBandTeethTest, BandsFitOnTheBracketsUnderThemAndTheNextButtonStartsTheShow) {
    FinalBandTeeth* scene = open(0);
    dragStyleOn(scene, FinalBandTeeth::kLower);
    ASSERT_EQ(scene->getRubberBands().size(), 15u);
    // Fifteen bands share ten rests; those on the second page use the first five again.
    EXPECT_EQ(scene->getBandRests().size(), 10u);
    // Twelve wire styles less normal give the 11.
    EXPECT_EQ(scene->getLockBadges().size(), 11u + 5u) << "the wire badges and bands 11 to 15";
    EXPECT_GE(scene->getIndexVideo("rubber11"), 0);
    EXPECT_EQ(scene->getIndexVideo("rubber10"), -1);

    // Far above the brackets, so the band fits nothing and has to travel home, which the 1.1 s
    // allow for.
    dropBand(scene, 0, Vec2(375, 1200));
    EXPECT_TRUE(scene->getFittedBands().empty());
    runSeconds(1.1f);
    EXPECT_EQ(scene->getRubberBands().at(0)->getPosition(), scene->getBandRests().at(0)) << "back at its rest";
    EXPECT_EQ(scene->getBandsInHand(), 0);

    for (size_t k = 0; k < scene->getBrackets().size(); ++k) {
        // One band can settle more than one bracket, so those already done are passed over.
        if (scene->getBrackets().at(k)->is_clean) continue;
        // Index 2 has no badge and serves for all the drops: what was fitted stays on the teeth,
        // and after 0.6 s the band can be taken again.
        dropBand(scene, 2, scene->getAnchors().at(k)->getPosition());
        runSeconds(0.6f);
    }
    ASSERT_TRUE(scene->checkDoneBandTeeth());
    const Sprite* fitted = scene->getFittedBands().at(0);
    EXPECT_EQ(fitted->getResourceName(), "images/rubber/rubber3.png");
    EXPECT_EQ(fitted->getLocalZOrder(), 430);
    EXPECT_TRUE(scene->getNextButton()->isVisible());

    tapAt(scene->getNextButton()->getPosition());
    EXPECT_TRUE(scene->isFinished());
    // Searches for the three fields as one string, so they must stand next to each other and in
    // this order.
    EXPECT_NE(StateRegistry::toJson().find(R"("FinalBandTeeth::bands_fitted":)" +
                                           std::to_string(scene->getFittedBands().size()) +
                                           R"(,"FinalBandTeeth::bands_in_hand":0,"FinalBandTeeth::finished":true)"),
              std::string::npos);
    EXPECT_FALSE(scene->getNextButton()->isVisible());
    EXPECT_EQ(event("game_brace_finish"), 1);
    const size_t fittedBefore = scene->getFittedBands().size();
    dropBand(scene, 1, scene->getAnchors().at(0)->getPosition());
    EXPECT_EQ(scene->getFittedBands().size(), fittedBefore) << "no band is picked up any more";

    // The show swaps the teeth one by one: after 0.52 s the first is straight and the second not
    // yet, after 4.52 s all eight are. Index 8 lies in the other arch, which had no braces.
    runSeconds(0.52f);
    EXPECT_FALSE(scene->getFace().getArchTeeth().at(0)->isVisible());
    EXPECT_TRUE(scene->getStraightTeeth().at(0)->isVisible());
    EXPECT_FALSE(scene->getStraightTeeth().at(1)->isVisible());
    runSeconds(4);
    for (size_t k = 0; k < 8; ++k) EXPECT_TRUE(scene->getStraightTeeth().at(k)->isVisible()) << k;
    EXPECT_FALSE(scene->getStraightTeeth().at(8)->isVisible());
    EXPECT_FALSE(scene->getBrackets().at(0)->isVisible());
    // Brings the time since the tap to about 5.1 s, when the clock is full. The mouth is gone by
    // about 6.1 s and the scene has changed by about 10.6 s.
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(scene->getClockHand()->getPercentage(), 100);
    EXPECT_EQ(count("scene", "PaintTeeth"), 0);
    runSeconds(1);
    EXPECT_FALSE(scene->getFace().getMouth()->isVisible());
    runSeconds(4.5f);
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"PaintTeeth","transition":"fade","duration":0.5)"), 1);
}

TEST_F(FinalBandTeethTest, BandPagesMoveOnlyBetweenTheirTwoPagesAndBandUnlocksWriteTheirKeys) {
    FinalBandTeeth* scene = open(0);
    dragStyleOn(scene, FinalBandTeeth::kLower);
    // Read before the page turn, so that the shift can be checked: one screen width, 750, to the
    // left.
    const float x11 = scene->getRubberBands().at(10)->getPositionX();
    // Unlike the styles, which wrap from 0 to 11, the band pages stop at their ends.
    scene->prevRubber();
    EXPECT_EQ(scene->getBandPage(), 0) << "nothing before the first page";
    scene->nextRubber();
    EXPECT_FALSE(scene->isTouchOpen());
    runSeconds(0.6f);
    EXPECT_TRUE(scene->isTouchOpen());
    EXPECT_FLOAT_EQ(scene->getRubberBands().at(10)->getPositionX(), x11 - 750);
    // Already on the last page, so nothing moves and touches stay open without a wait.
    scene->nextRubber();
    EXPECT_EQ(scene->getBandPage(), 1);
    EXPECT_TRUE(scene->isTouchOpen());

    // Once the bands are out, an unlock writes the string key and the rubber key; gem, unlocked
    // before them, got no rubber key.
    scene->clearVideo("rubber12");
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("rubber12_rubber", false));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("rubber12_string_down", false));
    EXPECT_EQ(scene->getIndexVideo("rubber12"), -1);
    // Index 11 is rubber12, just unlocked. Its rest is 11 - 10 = 1, checked below.
    dropBand(scene, 11, scene->getAnchors().at(3)->getPosition());
    EXPECT_TRUE(scene->getBrackets().at(3)->is_clean) << "the unlocked band can be taken";
    runSeconds(0.6f);
    EXPECT_EQ(scene->getRubberBands().at(11)->getPosition(), scene->getBandRests().at(1))
        << "a second-page band goes back among the first five rests";
}
