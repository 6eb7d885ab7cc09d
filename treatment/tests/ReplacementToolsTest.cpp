/*
 * Plays the tools that replace or remove teeth, the vacuum, the drills and the spray through a
 * real treatment scene, with fingers moved by hand and time run forward in steps. A test opens a
 * scene from a list of kinds, fetches a tool by name, brings its tip to a target and then makes
 * the choice a popup would make. The pliers and the tong share one style picker and one static
 * list of tooth records, so several tests hold both at once to see which of them a choice reaches.
 * The two pure lookups, for wet teeth and sticker scales, are checked from tables without opening
 * a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "TreatmentTestSupport.h"
#include "core/events/Acceleration.h"
#include "data/Constants.h"
#include "data/ToothStyles.h"
#include "image/Texture2D.h"
#include "pieces/ParticleRemind.h"
#include "pieces/PopupFresh.h"
#include "pieces/PopupTeethSticker.h"
#include "platform/Device.h"
#include "treatment/tools/DentalDrillTool.h"
#include "treatment/tools/DryerTool.h"
#include "treatment/tools/FreshTool.h"
#include "treatment/tools/PilerTool.h"
#include "treatment/tools/PopupShakeDevice.h"
#include "treatment/tools/TongTool.h"
#include "treatment/tools/VacuumTool.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// The box centre is used rather than the node's position, which need not lie in the middle of the
// box.
Vec2 centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// Hands one sample straight to the pliers without an event, so the test decides when the device
// moves and how far. Only x and y are set.
void shake(PilerTool* pliers, double x, double y) {
    Acceleration sample;
    sample.x = x;
    sample.y = y;
    pliers->OnAcceleration(&sample, nullptr);
}

}  // namespace

class ReplacementToolsTest : public TreatmentTest {
protected:
    void SetUp() override {
        TreatmentTest::SetUp();
        for (const char* path : {"images/tool_dentalpiler_idle.png", "images/tool_dentalpiler_action.png",
                                 "images/tool_dentaltong_idle.png", "images/tool_dentaltong_action.png"})
            writePicture(path, 120, 300);
        // Which teeth become targets is settled when the scene opens, so every tooth name gets
        // both its broken and its clean picture beforehand.
        for (const std::string& tooth : LIST_TOOTH_NAME) {
            writePicture("images/partchar/teethbroken/" + tooth + ".png", 60, 76);
            writePicture("images/partchar/teethclean/" + tooth + ".png", 60, 76);
        }
        writePicture("images/fresh/fresh1.png", 140, 140);
        writePicture("images/fresh/fresh3.png", 140, 140);
        writePicture("images/smell/smell1.png", 120, 120);
        writePicture("images/smell/smell2.png", 120, 120);
    }

    // The kinds on stage with the first tool's padlock gone.
    TreatmentTeeth* open(const std::string& kinds) {
        // The scene is kept in the fixture because tool() searches it. A test that opens again
        // must fetch its tools again, since the pointers it holds belong to the earlier scene.
        scene = openTreatment(kinds);
        scene->doneUnlock();
        runSeconds(2.1f);
        return scene;
    }
    // Gives null both when no tool has this name and when the tool is of another class, so the
    // result serves as a check of presence and type in one.
    template <class Tool>
    Tool* tool(const std::string& name) const {
        return dynamic_cast<Tool*>(scene->findTool(name));
    }
    // Picks the tool up and brings its tip onto target i's hit box.
    void reach(ToothPullingTool* puller, Finger& finger, int i) {
        // A failed assertion here leaves only this helper and not the calling test, so callers
        // that depend on the grip check heldTarget() themselves.
        ASSERT_TRUE(pickUp(puller, finger));
        moveTipTo(puller, finger, centreOf(puller->getHitBoxes().at(i)));
    }

    TreatmentTeeth* scene = nullptr;
    Finger finger;
    // A second touch of its own lets the tong be held while the first finger is still on the
    // pliers.
    Finger second;
};

TEST_F(ReplacementToolsTest, WetToothPicturesByPatientAndSlot) {
    EXPECT_TRUE(DryerTool::isBoy("HENRY"));
    EXPECT_TRUE(DryerTool::isBoy("SANTA"));
    EXPECT_FALSE(DryerTool::isBoy("VICKY"));
    EXPECT_FALSE(DryerTool::isBoy("PRINCESS"));
    struct Case {
        bool boy;
        int slot;
        int variant;
        const char* picture;
        bool atTooth;
    };
    // In these rows a picture from the boy or girl folder is placed at the tooth, while a shared
    // one ending in _0 is not. For a boy in slot 0 the variant decides: 1 gives boy/td2_1 at the
    // tooth, 0 gives the shared td2_0.
    const Case cases[] = {
        {true, 0, 1, "images/dryteeth/boy/td2_1.png", true},   {true, 0, 0, "images/dryteeth/td2_0.png", false},
        {true, 1, 0, "images/dryteeth/boy/td6_1.png", true},   {true, 2, 0, "images/dryteeth/boy/tu3_1.png", true},
        {true, 3, 0, "images/dryteeth/tu7_0.png", false},      {false, 0, 0, "images/dryteeth/td2_0.png", false},
        {false, 1, 2, "images/dryteeth/girl/td6_2.png", true}, {false, 2, 0, "images/dryteeth/girl/tu3_1.png", true},
        {false, 3, 0, "images/dryteeth/tu7_0.png", false},     {false, 3, 4, "images/dryteeth/girl/tu7_4.png", true},
    };
    for (const Case& c : cases) {
        const DryerTool::WetTooth wet = DryerTool::wetToothFor(c.boy, c.slot, c.variant);
        EXPECT_EQ(wet.picture, c.picture) << c.boy << c.slot << c.variant;
        EXPECT_EQ(wet.at_tooth, c.atTooth) << c.picture;
    }
    int low = 0, high = 0;
    // The range includes both ends: variant 4 of a girl's slot 3 has its own picture in the table
    // above. A false result means that the slot has no variants to draw from.
    EXPECT_TRUE(DryerTool::variantRange(false, 3, low, high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 4);
    EXPECT_FALSE(DryerTool::variantRange(false, 0, low, high));
    EXPECT_FALSE(DryerTool::variantRange(true, 3, low, high));
}

TEST_F(ReplacementToolsTest, StickerScaleRulesOnBothRoads) {
    struct Case {
        bool tong;
        int tooth;
        float a, b, c;
    };
    // On the road of the pliers the three rules agree in these rows and only the tooth matters. On
    // the road of the tong the rule can matter too: tooth 13 gives 0.9 for A but 0.8 for B and C,
    // while tooth 4 drops only for C, from 0.8 to 0.7.
    const Case cases[] = {{false, 10, 0.8f, 0.8f, 0.8f}, {false, 5, 0.7f, 0.7f, 0.7f}, {false, 1, 0.6f, 0.6f, 0.6f},
                          {false, 14, 0.6f, 0.6f, 0.6f}, {true, 4, 0.8f, 0.8f, 0.7f},  {true, 11, 0.9f, 0.9f, 0.8f},
                          {true, 13, 0.9f, 0.8f, 0.8f},  {true, 2, 0.7f, 0.7f, 0.7f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(toothStickerScale(c.tong, c.tooth, 'A'), c.a) << c.tong << " " << c.tooth;
        EXPECT_FLOAT_EQ(toothStickerScale(c.tong, c.tooth, 'B'), c.b) << c.tong << " " << c.tooth;
        EXPECT_FLOAT_EQ(toothStickerScale(c.tong, c.tooth, 'C'), c.c) << c.tong << " " << c.tooth;
    }
    EXPECT_EQ(findToothStyle("teeth_whale")->scale_rule, 'A');
    EXPECT_EQ(findToothStyle("teeth_diamond_heart")->scale_rule, 'C');
    // An unknown name gives null, so the result needs a check before it is used.
    EXPECT_EQ(findToothStyle("nothing"), nullptr);
}

TEST_F(ReplacementToolsTest, EveryTargetHasItsRecordAndTheGapsAreHidden) {
    open("1,6");
    auto* pliers = tool<PilerTool>("tool_dentalpiler");
    auto* tong = tool<TongTool>("tool_dentaltong");
    ASSERT_TRUE(pliers && tong);
    const size_t targets = pliers->getTargets().size() + tong->getTargets().size();
    // The list is static and shared by both tools, so the sizes agree only if each target adds one
    // record and none is left from an earlier scene.
    EXPECT_EQ(TeethSpecial::vector_teeth_special.size(), targets);
    // A target of the tong is a gap, so its sprite stays hidden until a new tooth is put in.
    for (Sprite* gap : tong->getTargets()) EXPECT_FALSE(gap->isVisible());
    for (TeethSpecial* record : TeethSpecial::vector_teeth_special) {
        EXPECT_TRUE(record->is_teeth_clean);
        EXPECT_TRUE(record->string_sticker.empty());
    }
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    EXPECT_FALSE(pliers->getShakePopup()->isVisible());
    EXPECT_EQ(pliers->getShakePopup()->getClassName(), "PopupShakeDevice");
}

// The pliers grip and wait; the tong reaches a gap with a second finger; the
// first style goes to the pliers, the second to the tong, a third to nobody.
TEST_F(ReplacementToolsTest, AStyleGoesToTheToolThatHoldsATarget) {
    open("1,6");
    auto* pliers = tool<PilerTool>("tool_dentalpiler");
    auto* tong = tool<TongTool>("tool_dentaltong");
    PopupTeethSticker* picker = scene->getPopupTeethSticker();
    reach(pliers, finger, 0);
    ASSERT_EQ(pliers->heldTarget(), 0);
    // This is the index of the tooth in the mouth, not of the target in the tool's list. The
    // offset, rotation and name tables are all read with it.
    const int gripped = pliers->getToothIndex();
    EXPECT_EQ(pliers->getSprite()->getPosition(),
              pliers->getTargets().at(0)->getPosition() + LIST_PILER_OFFSET[gripped] * Lib::scale_of_sprite);
    EXPECT_FLOAT_EQ(pliers->getSprite()->getRotation(), static_cast<float>(LIST_TOOTH_ROTATION[gripped]));
    EXPECT_TRUE(picker->isVisible());
    // With only the pliers holding a tooth the picker offers no way out. The button appears below
    // once the tong holds a gap as well.
    EXPECT_FALSE(picker->closeButton->isVisible());
    release(pliers, finger);
    // Lifting the finger does not send the pliers home: they stay on the tooth until a style is
    // chosen.
    EXPECT_EQ(pliers->getSprite()->getPosition(),
              pliers->getTargets().at(0)->getPosition() + LIST_PILER_OFFSET[gripped] * Lib::scale_of_sprite);

    reach(tong, second, 0);
    ASSERT_EQ(tong->heldTarget(), 0);
    EXPECT_TRUE(picker->closeButton->isVisible());

    // Both tools hold a target now. The pliers take this style and the tong is left waiting, which
    // the check of its gap below confirms.
    scene->teethWhale();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(pliers->heldTarget(), -1);
    EXPECT_TRUE(pliers->isTargetClean(0));
    EXPECT_EQ(pliers->getTargets().at(0)->getTexture()->getPath(),
              "images/partchar/teethclean/" + LIST_TOOTH_NAME[gripped] + ".png");
    EXPECT_EQ(pliers->getSprite()->getPosition(), pliers->getHome());
    EXPECT_EQ(pliers->getSprite()->getRotation(), 0);
    TeethSpecial* record = TeethSpecial::vector_teeth_special.at(0);
    EXPECT_EQ(record->string_sticker, "sticker_whale");
    // The false stands for the road of the pliers, and 'A' is the scale rule of the whale style.
    EXPECT_FLOAT_EQ(record->scale_sticker, toothStickerScale(false, gripped, 'A'));
    EXPECT_FLOAT_EQ(record->blue, 255);
    EXPECT_FALSE(tong->isTargetClean(0));

    // Read before the choice, while the tong still holds the gap.
    const int gap = tong->getToothIndex();
    scene->teethDiamondHeart();
    EXPECT_TRUE(tong->isTargetClean(0));
    EXPECT_TRUE(tong->getTargets().at(0)->isVisible());
    EXPECT_EQ(tong->getSprite()->getPosition(), tong->getHome());
    TeethSpecial* gapRecord = nullptr;
    // The record is looked up by tooth index, since its place in the shared list does not tell
    // which tool it belongs to. The index is stored as a float, and the comparison is exact for
    // such small whole numbers.
    for (TeethSpecial* r : TeethSpecial::vector_teeth_special)
        if (r->index_teeth == static_cast<float>(gap)) gapRecord = r;
    ASSERT_NE(gapRecord, nullptr);
    EXPECT_EQ(gapRecord->string_sticker, "sticker_heart");
    EXPECT_FLOAT_EQ(gapRecord->rotation_sticker, static_cast<float>(LIST_TOOTH_ROTATION[gap]));
    EXPECT_FLOAT_EQ(gapRecord->red, 0);
    // The sticker is the last child of the new tooth, so it moves and hides together with it.
    Sprite* sticker = dynamic_cast<Sprite*>(tong->getTargets().at(0)->getChildren().back());
    ASSERT_NE(sticker, nullptr);
    EXPECT_FLOAT_EQ(sticker->getRotation(), static_cast<float>(LIST_TOOTH_ROTATION[gap]));

    // Nobody holds a target: a choice only hides the picker.
    picker->setVisible(true);
    scene->teethPink();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FLOAT_EQ(TeethSpecial::vector_teeth_special.at(1)->red, 0);
    // Each tool has replaced one target by now, yet neither counts as done while others remain.
    EXPECT_EQ(scene->getToolsDone(), 0);
}

TEST_F(ReplacementToolsTest, ThePliersAndTheTongCountOnceWhenEveryTargetIsReplaced) {
    open("1,6");
    auto* pliers = tool<PilerTool>("tool_dentalpiler");
    // The style is chosen while the finger is still down, so the release comes after the pliers
    // have let go. The pause of 1.1 seconds then separates one round from the next pick-up.
    for (size_t i = 0; i < pliers->getTargets().size(); ++i) {
        reach(pliers, finger, static_cast<int>(i));
        scene->teethFlowerYellow();
        release(pliers, finger);
        runSeconds(1.1f);
    }
    EXPECT_TRUE(pliers->isFinished());
    EXPECT_EQ(scene->getToolsDone(), 1);
    // The tag of a target holds its tooth index, which is needed here because the pliers no longer
    // hold a tooth to ask about.
    const int tooth = pliers->getTargets().at(0)->getTag();
    // This style replaces the whole tooth picture, unlike the whale, which puts a sticker on a
    // clean tooth. That is why the record is no longer marked clean.
    EXPECT_EQ(pliers->getTargets().at(0)->getTexture()->getPath(),
              "images/popupteethsticker/stickerteeth/floweryellow/" + LIST_TOOTH_NAME[tooth] + ".png");
    EXPECT_FALSE(TeethSpecial::vector_teeth_special.at(0)->is_teeth_clean);
    // Done pliers grip nothing and a late choice changes nothing.
    ASSERT_TRUE(pickUp(pliers, finger));
    moveTipTo(pliers, finger, centreOf(pliers->getHitBoxes().at(0)));
    scene->teethBasic();
    EXPECT_EQ(scene->getToolsDone(), 1);

    // Closing the picker sends the tong home with the gap open.
    auto* tong = tool<TongTool>("tool_dentaltong");
    reach(tong, second, 0);
    scene->closePopupTeethSticker();
    EXPECT_FALSE(tong->isTargetClean(0));
    EXPECT_EQ(tong->getSprite()->getPosition(), tong->getHome());
    EXPECT_FALSE(tong->getCarriedTooth()->isVisible());
    // The hint stays open, so the gap still counts as waiting for a tooth.
    EXPECT_FALSE(tong->getHints().at(0)->is_done_remind);
}

// The done animation shows the patient without a mouth: the replaced teeth
// and their stickers go with it.
TEST_F(ReplacementToolsTest, HidingTheMouthHidesTheReplacedTeethToo) {
    open("1,6");
    auto* pliers = tool<PilerTool>("tool_dentalpiler");
    auto* tong = tool<TongTool>("tool_dentaltong");
    reach(tong, second, 0);
    scene->teethDiamondHeart();
    // Makes sure that one gap is filled and visible first, or the check after hiding would pass on
    // gaps that were never shown.
    ASSERT_TRUE(tong->getTargets().at(0)->isVisible());
    scene->hideMouthChar();
    // The casts bring both pointers to the common base, because a braced list in a loop needs one
    // element type.
    for (ToothPullingTool* puller : {static_cast<ToothPullingTool*>(pliers), static_cast<ToothPullingTool*>(tong)})
        for (Sprite* target : puller->getTargets()) EXPECT_FALSE(target->isVisible()) << puller->getName();
    EXPECT_FALSE(scene->getMouth()->isVisible());
}

TEST_F(ReplacementToolsTest, TheShakeDetectorTakesItsReferenceAndArmsTwoSecondsAfterTheGrip) {
    open("1");
    auto* pliers = tool<PilerTool>("tool_dentalpiler");
    PopupTeethSticker* picker = scene->getPopupTeethSticker();
    reach(pliers, finger, 0);
    shake(pliers, 0.2, 0.1);  // the reference
    shake(pliers, 3, 3);      // too early
    // The grip itself opened the picker, so it is hidden by hand. From here on its return can only
    // mean an accepted shake.
    picker->setVisible(false);
    runSeconds(1.9f);
    shake(pliers, 3, 3);
    EXPECT_FALSE(picker->isVisible());
    // Together with the 1.9 seconds before, this passes the two-second mark.
    runSeconds(0.2f);
    EXPECT_TRUE(pliers->isShakeEnabled());
    shake(pliers, 1.2, 1.1);  // exactly 1 g on x: not above
    EXPECT_FALSE(picker->isVisible());
    // Measured from the reference, y changes by -0.95 - 0.1 = -1.05 while x stays at 0. One axis
    // is enough, and the direction does not matter.
    shake(pliers, 0.2, -0.95);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(picker->closeButton->isVisible());
    // An accepted shake disarms the detector, so a much harder one afterwards does not reopen the
    // picker.
    EXPECT_FALSE(pliers->isShakeEnabled());
    picker->setVisible(false);
    shake(pliers, 5, 5);
    EXPECT_FALSE(picker->isVisible());

    // Off the stage the sensor is off.
    Director::getInstance()->replaceScene(Scene::create());
    // The frames let the change of scene take effect before the sensor is checked.
    runFrames(2);
    EXPECT_FALSE(Device::isAccelerometerEnabled());
}

// Both pieces meet the nozzle in one move: both suctions end, the tool is
// counted once.
TEST_F(ReplacementToolsTest, TwoPiecesInOneMoveCountTheVacuumOnce) {
    open("20");
    auto* vacuum = tool<VacuumTool>("tool_vaacum");
    ASSERT_NE(vacuum, nullptr);
    EXPECT_FALSE(vacuum->isAdded());
    const Vec2 spot = vacuum->getAnchors().at(0)->getPosition();
    // The count is taken beforehand, so the check at the end measures only what this test adds.
    const int doneSounds = count("audio", "done_tool.mp3");
    // Placing every anchor on one spot makes a single move touch them all.
    for (Vaacum* anchor : vacuum->getAnchors()) anchor->setPosition(spot);
    ASSERT_TRUE(pickUp(vacuum, finger));
    moveTipTo(vacuum, finger, spot);
    // The tool is finished as soon as the nozzle touches the pieces, but it stays busy until the
    // suctions end.
    EXPECT_TRUE(vacuum->isBusy());
    EXPECT_TRUE(vacuum->isFinished());
    runSeconds(0.4f);
    EXPECT_FALSE(vacuum->isBusy());
    EXPECT_EQ(scene->getToolsDone(), 1);
    EXPECT_EQ(vacuum->getSprite()->getPosition(), vacuum->getHome());
    EXPECT_EQ(count("audio", "done_tool.mp3"), doneSounds + 1);
}

TEST_F(ReplacementToolsTest, TheAddedVacuumWaitsLastAtTheRightEnd) {
    open("3");
    auto* vacuum = tool<VacuumTool>("tool_vaacum");
    ASSERT_NE(vacuum, nullptr);
    // Kind 20 is not in the list, so the scene added this vacuum itself. In the test above it was
    // drawn and is therefore not marked as added.
    EXPECT_TRUE(vacuum->isAdded());
    EXPECT_EQ(scene->getTools().back(), vacuum);
    EXPECT_FLOAT_EQ(vacuum->getHome().x, Lib::window_object.width * 0.9f);
    EXPECT_FLOAT_EQ(vacuum->getAnchors().at(0)->getScaleX(), Lib::scale_of_sprite);
}

TEST_F(ReplacementToolsTest, AChallengeNamesItsDrillOnlyAsTheFirstKind) {
    Lib::is_achivement = true;
    Lib::id_tool = 7;
    Lib::string_check_name_tool = "DENTALDRILL1";
    // Several seeds show that the named drill does not depend on chance.
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Random::seed(seed);
        open("7");
        EXPECT_TRUE(tool<DentalDrillTool>("tool_dentaldrill1")) << seed;
    }
    Lib::string_check_name_tool = "DENTALDRILL2";
    open("7");
    EXPECT_TRUE(tool<DentalDrillTool>("tool_dentaldrill2"));
    // Drawn later, either drill.
    bool seen1 = false, seen2 = false;
    // The name still asks for the second drill, so seeing the first one proves that it is ignored
    // when 7 is not the first kind.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Random::seed(seed);
        open("3,7");
        seen1 = seen1 || tool<DentalDrillTool>("tool_dentaldrill1");
        seen2 = seen2 || tool<DentalDrillTool>("tool_dentaldrill2");
    }
    EXPECT_TRUE(seen1 && seen2);
}

TEST_F(ReplacementToolsTest, TheFirstSprayTouchOpensThePickerAndAFlavourIsRecorded) {
    open("12");
    auto* spray = tool<FreshTool>("tool_fresh");
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(Lib::string_for_fresh, "fresh1");
    const Vec2 home = spray->getSprite()->getPosition();
    ASSERT_TRUE(pickUp(spray, finger));
    EXPECT_TRUE(scene->getPopupFresh()->isVisible());
    finger.moveTo(finger.at() + Vec2(0, 200));
    spray->onTouchMoved(finger.touch.get(), nullptr);
    // The finger moves while the popup is open, and the spray must not follow it.
    EXPECT_EQ(spray->getSprite()->getPosition(), home);
    scene->fresh("fresh3");
    EXPECT_EQ(Lib::string_for_fresh, "fresh3");
    EXPECT_FALSE(scene->getPopupFresh()->isVisible());
    EXPECT_EQ(count("analytics", "TreatmentTeeth_close_popup_fresh_click"), 1);
    release(spray, finger);
    // The flag remains set after the finger lifts, so it does not tell whether the spray is being
    // held.
    EXPECT_TRUE(spray->isPicked());

    // Held over the cloud: four passes, at the earliest 4 s.
    ASSERT_TRUE(pickUp(spray, finger));
    moveTipTo(spray, finger, spray->getSmell1()->getPosition());
    runSeconds(3.9f);
    EXPECT_FALSE(spray->getSmell1()->is_clean);
    // This brings the time over the cloud to 4.2 seconds, just past the earliest possible end.
    runSeconds(0.3f);
    EXPECT_TRUE(spray->getSmell1()->is_clean);
    EXPECT_EQ(scene->getToolsDone(), 1);
    EXPECT_EQ(spray->getSprite()->getPosition(), spray->getHome());
}
