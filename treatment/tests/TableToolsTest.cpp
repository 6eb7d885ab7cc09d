/*
 * Works the tissue, big brush, deflator, glue and ice pack on their own targets and checks the
 * steps, times, sounds and positions that result. Each scene is opened with the dental brush first
 * and the tool under test second, so the tool can be picked up without unlocking. A test then
 * moves the finger until the working area meets a target and runs the clock, because contact
 * starts a step and time completes it. Random places and pictures are checked over many seeds
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TreatmentTestSupport.h"
#include "data/Constants.h"
#include "image/Texture2D.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/Deflator.h"
#include "pieces/ParticleRemind.h"
#include "treatment/tools/BigBrushTool.h"
#include "treatment/tools/DeflatorTool.h"
#include "treatment/tools/GlueTool.h"
#include "treatment/tools/IcePackTool.h"
#include "treatment/tools/TissueTool.h"

using namespace engine;

namespace {

Vec2 centreOf(const Rect& box) { return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2); }

// A pair can be ordered and so kept in a set, where two targets at the same place collapse into
// one entry.
std::pair<float, float> placeOf(const Node* node) { return {node->getPositionX(), node->getPositionY()}; }

}  // namespace

// The table tools with their targets' pictures at the catalogue's sizes. The
// tool under test is drawn second, so the locked first tool (the dental
// brush) leaves it free.
class TableToolsTest : public TreatmentTest {
protected:
    void SetUp() override {
        TreatmentTest::SetUp();
        const struct {
            const char* path;
            int width;
            int height;
        } pictures[] = {
            {"images/tissue_paper.png", 120, 100},      {"images/tool_big_brush.png", 100, 300},
            {"images/tool_ice_pack.png", 160, 200},     {"images/ice_pack_gum.png", 70, 50},
            {"images/partchar/deflator_hot.png", 120, 80}, {"images/gluered/cream_blue.png", 50, 40},
        };
        for (const auto& picture : pictures) writePicture(picture.path, picture.width, picture.height);
        // Sounds get an id only when their file is there.
        for (const char* sound : {"sounds/tool_deflator.mp3", "sounds/tool_tissue.mp3", "sounds/tool_big_brush.mp3"})
            resources.write(sound, "x");
        for (int i = 0; i < 2; ++i) {
            writePicture("images/tissue/tissue_d" + std::to_string(i) + ".png", 70, 50);
            writePicture("images/tissue/tissue_u" + std::to_string(i) + ".png", 70, 50);
        }
        for (int i = 1; i <= 4; ++i) {
            writePicture("images/gluecrack/glue_crack_" + std::to_string(i) + ".png", 36, 40);
            writePicture("images/gluecrack/glue_crack_" + std::to_string(i) + "_cream.png", 44, 48);
            writePicture("images/gluered/glue_red_" + std::to_string(i) + ".png", 44, 36);
        }
        // The draw may pick any of these teeth, so each gets its plain dirty picture and both
        // coloured ones.
        for (const std::string& tooth : LIST_TOOTH_TEETH_DIRTY) {
            writePicture("images/partchar/teethdirty/" + tooth + ".png", 60, 76);
            for (int v = 1; v <= 2; ++v)
                writePicture("images/partchar/teethdirtycolor/" + tooth + "_" + std::to_string(v) + ".png", 60, 76);
        }
    }

    // The cast is not checked at run time, so the type must fit the kind: 2 is the tissue, 4 and 5
    // the glue, 8 the deflator, 10 the ice pack and 13 the big brush.
    template <typename T>
    T* openWith(int kind) {
        scene = openTreatment("3," + std::to_string(kind));
        return static_cast<T*>(scene->getTools().at(1));
    }

    // Moves the held tool so that the centre of its working area lands on `point`.
    void workOn(TreatmentTool* tool, const Rect& work, const Vec2& point) {
        // The finger moves by the distance still missing, not to the point itself. With the
        // working area centred at (100, 50) and the point at (160, 90), it moves by (60, 40). The
        // area must therefore be measured just before the call.
        finger.moveTo(finger.at() + (point - centreOf(work)));
        tool->onTouchMoved(finger.touch.get(), nullptr);
    }

    TreatmentTeeth* scene = nullptr;
    Finger finger;
};

TEST_F(TableToolsTest, TargetsTakeDistinctPlacesOverManyDraws) {
    std::set<std::string> tissueLayouts;
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        // The seed is set again before each scene, so a draw does not depend on how many random
        // numbers the tool before it used.
        Random::seed(seed);
        TissueTool* tissue = openWith<TissueTool>(2);
        std::string layout;
        for (Tissue* target : tissue->getTissues()) {
            // The picture's name tells the two groups apart and adds one letter per tissue, giving
            // a layout such as "du".
            const std::string path = target->getTexture()->getPath();
            layout += path.find("tissue_u") != std::string::npos ? "u" : "d";
            EXPECT_EQ(target->getLocalZOrder(), TreatmentTeeth::z_cover);
        }
        tissueLayouts.insert(layout);

        Random::seed(seed);
        BigBrushTool* brush = openWith<BigBrushTool>(13);
        std::set<std::pair<float, float>> patches;
        for (TeethDirty* patch : brush->getPatches()) {
            patches.insert(placeOf(patch));
            EXPECT_GT(patch->getLocalZOrder(), 0);
        }
        // Equal sizes mean that no two patches share a place.
        EXPECT_EQ(patches.size(), brush->getPatches().size());
        EXPECT_GE(patches.size(), 3u);

        Random::seed(seed);
        GlueTool* glue = openWith<GlueTool>(5);
        std::set<std::pair<float, float>> cracks;
        std::set<std::string> crackPictures;
        for (GlueCrack* crack : glue->getCracks()) {
            cracks.insert(placeOf(crack));
            crackPictures.insert(crack->getName());
        }
        EXPECT_EQ(cracks.size(), glue->getCracks().size());
        // The cracks must differ in picture as well as in place, and the name stands for the
        // picture.
        EXPECT_EQ(crackPictures.size(), glue->getCracks().size());

        Random::seed(seed);
        GlueTool* red = openWith<GlueTool>(4);
        std::set<int> slots;
        // The tag is the slot of the blob, which also decides how its cover is turned later on.
        for (GlueRed* blob : red->getBlobs()) slots.insert(blob->getTag());
        EXPECT_EQ(slots.size(), red->getBlobs().size());

        Random::seed(seed);
        IcePackTool* ice = openWith<IcePackTool>(10);
        std::set<std::pair<float, float>> gums;
        for (IceGum* gum : ice->getGums()) gums.insert(placeOf(gum));
        EXPECT_EQ(gums.size(), ice->getGums().size());
        EXPECT_GE(gums.size(), 3u);
    }
    // The set is compared exactly: each of the three layouts must turn up, and a repeated or
    // reversed one such as "dd" or "ud" fails.
    EXPECT_EQ(tissueLayouts, (std::set<std::string>{"d", "u", "du"}));
}

// Each tool kept on its first target: what the target shows after each
// contact, a contact at most a second.
TEST_F(TableToolsTest, EachToolTakesItsTargetDownInItsOwnSteps) {
    struct Case {
        int kind;
        std::vector<float> steps;  // opacity, or scale for the ice pack
        float stepSeconds;
    };
    // The steps need not be equal. The tissue goes down by 50 as far as 100 and then straight to
    // 0, and the ice pack needs only two contacts, at half scale and at nothing.
    const Case cases[] = {
        {2, {200, 150, 100, 0}, 1.0f},
        {13, {172, 89, 0}, 1.0f},
        {8, {150, 100, 0}, 1.0f},
        {10, {0.5f, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        scene = openTreatment("3," + std::to_string(c.kind));
        TreatmentTool* tool = scene->getTools().at(1);
        ASSERT_TRUE(pickUp(tool, finger)) << c.kind;
        Node* target = nullptr;
        // These defaults suit tools that work with their tip and fade their target; the branches
        // below replace them where a tool differs.
        std::function<Rect()> work = [tool] { return tool->tipRect(); };
        // The target is captured by reference because it is still null here and set only in the
        // branches. The lambdas in the branches copy their pointer instead, since that variable
        // ends with its branch.
        std::function<float()> shown = [&target] { return static_cast<float>(target->getOpacity()); };
        std::function<bool()> clean;
        if (c.kind == 2) {
            auto* tissue = static_cast<TissueTool*>(tool);
            Tissue* t = tissue->getTissues().at(0);
            target = t;
            // The tissue works with its loose paper, not with the tool on the table.
            work = [tissue] { return tissue->getPaper()->getBoundingBox(); };
            clean = [t] { return t->is_clean; };
        } else if (c.kind == 13) {
            TeethDirty* t = static_cast<BigBrushTool*>(tool)->getPatches().at(0);
            target = t;
            clean = [t] { return t->is_clean; };
        } else if (c.kind == 8) {
            Deflator* t = static_cast<DeflatorTool*>(tool)->getTarget();
            target = t;
            clean = [t] { return t->is_clean; };
        } else {
            IceGum* t = static_cast<IcePackTool*>(tool)->getGums().at(0);
            target = t;
            // The ice pack works with its whole picture, and its gum shrinks instead of fading.
            work = [tool] { return tool->getSprite()->getBoundingBox(); };
            shown = [t] { return t->getScale(); };
            clean = [t] { return t->is_clean; };
        }
        // Scale runs from 0 to about 1 and opacity up to 255, so each needs a tolerance of its own
        // size.
        const float tolerance = c.kind == 10 ? 0.02f : 8;
        for (float step : c.steps) {
            // A second contact within the step does not count.
            workOn(tool, work(), target->getPosition() + Vec2(1, 0));
            runSeconds(0.5f);
            workOn(tool, work(), target->getPosition());
            // With the half second before, a step gets 1.06 seconds, just enough to complete. Had
            // the second contact counted, the value would already be on its way to the next step.
            runSeconds(c.stepSeconds - 0.5f + 0.06f);
            EXPECT_NEAR(shown(), step, tolerance) << c.kind;
        }
        EXPECT_TRUE(clean()) << c.kind;
        // Only the deflator's one swelling finishes its tool.
        EXPECT_EQ(tool->isFinished(), c.kind == 8) << c.kind;
        EXPECT_EQ(scene->getToolsDone(), c.kind == 8 ? 1 : 0) << c.kind;
        release(tool, finger);
    }
}

TEST_F(TableToolsTest, GlueCoversItsTargetOnceAndCountsItDoneAfterThreeSeconds) {
    for (int kind : {5, 4}) {
        GlueTool* glue = openWith<GlueTool>(kind);
        ASSERT_TRUE(pickUp(glue, finger));
        // The cast gives both branches one type, as the conditional cannot choose between pointers
        // to two different classes.
        Node* target = kind == 5 ? static_cast<Node*>(glue->getCracks().at(0)) : glue->getBlobs().at(0);
        moveTipTo(glue, finger, target->getPosition());
        moveTipTo(glue, finger, target->getPosition() + Vec2(1, 0));
        // The sound log runs on across both scenes, so the second kind brings the total to 2. A
        // second touch of the same target adds nothing.
        EXPECT_EQ(count("audio", "tool_glue.mp3"), kind == 5 ? 1 : 2);
        Sprite* cover = glue->getCover(0);
        ASSERT_NE(cover, nullptr);
        runSeconds(0.22f);
        EXPECT_NEAR(cover->getScale(), Lib::scale_of_sprite, 0.01f);
        runSeconds(0.1f);
        // Once covered, a red blob disappears under its cover, while a crack stays visible.
        EXPECT_EQ(target->isVisible(), kind == 5);
        runSeconds(2.8f);
        const bool done = kind == 5 ? glue->getCracks().at(0)->is_clean : glue->getBlobs().at(0)->is_clean;
        // 3.12 seconds have passed since the contact and the target is not done yet, so the three
        // seconds cannot start at the contact itself. At 3.22 seconds it is done.
        EXPECT_FALSE(done);
        runSeconds(0.1f);
        EXPECT_TRUE(kind == 5 ? glue->getCracks().at(0)->is_clean : glue->getBlobs().at(0)->is_clean);
        release(glue, finger);
    }
}

TEST_F(TableToolsTest, RedGlueCoversAreTurnedByTheBlobsSlot) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Random::seed(seed);
        GlueTool* red = openWith<GlueTool>(4);
        ASSERT_TRUE(pickUp(red, finger));
        // Touching the blobs in turn covers them within one pick-up, without waiting for any to be
        // counted done.
        for (GlueRed* blob : red->getBlobs()) moveTipTo(red, finger, blob->getPosition());
        for (size_t i = 0; i < red->getBlobs().size(); ++i) {
            Sprite* cover = red->getCover(static_cast<int>(i));
            // A blob without a cover is passed over, so only covers that exist are checked.
            if (!cover) continue;
            const int slot = red->getBlobs().at(i)->getTag();
            // Slots 1 and 3 mirror the cover and slot 2 turns it by -42 degrees; other slots leave
            // it as it is.
            EXPECT_EQ(cover->isFlippedX(), slot == 1 || slot == 3) << slot;
            EXPECT_FLOAT_EQ(cover->getRotation(), slot == 2 ? -42 : 0) << slot;
        }
        release(red, finger);
    }
}

TEST_F(TableToolsTest, TheWipeSoundIsRetriggeredAtMostOnceASecond) {
    TissueTool* tissue = openWith<TissueTool>(2);
    ASSERT_TRUE(pickUp(tissue, finger));
    EXPECT_EQ(count("audio", "touch_begin_tissue.mp3"), 1);
    // Only the paper follows the finger; the tool itself stays at its place on the table.
    EXPECT_EQ(tissue->getSprite()->getPosition(), tissue->getHome());
    const Vec2 on = tissue->getTissues().at(0)->getPosition();
    for (int frame = 0; frame < 60; ++frame) {  // 1.2 s of rubbing
        // Shifting by one unit every other frame makes each call a real movement while staying on
        // the tissue.
        workOn(tissue, tissue->getPaper()->getBoundingBox(), on + Vec2(frame % 2, 0));
        runFrames(1);
    }
    // The sound starts at the first contact and again after one second; the remaining 0.2 seconds
    // are too short for a third.
    EXPECT_EQ(count("audio", "tool_tissue.mp3"), 2);
    EXPECT_EQ(tissue->getSprite()->getPosition(), tissue->getHome());
    // Off every tissue the sound stops; sound switched off, the rule does nothing.
    workOn(tissue, tissue->getPaper()->getBoundingBox(), Vec2(700, 1300));
    EXPECT_FALSE(tissue->isSoundOn());
    Lib::enable_sound = false;
    workOn(tissue, tissue->getPaper()->getBoundingBox(), on);
    // The paper is back on the tissue here, so only the switch keeps the sound off.
    EXPECT_FALSE(tissue->isSoundOn());
    release(tissue, finger);
    EXPECT_FALSE(tissue->getPaper()->isVisible());
    EXPECT_EQ(tissue->getMarker()->getTag(), 1);
}

TEST_F(TableToolsTest, BubblesFoamOverAnyPatchCleanOrNot) {
    BigBrushTool* brush = openWith<BigBrushTool>(13);
    ASSERT_TRUE(pickUp(brush, finger));
    TeethDirty* patch = brush->getPatches().at(0);
    moveTipTo(brush, finger, patch->getPosition());
    EXPECT_TRUE(brush->getBubble()->isVisible());
    // This point lies away from the patches, so the foam must stop although the brush is still
    // held.
    moveTipTo(brush, finger, Vec2(700, 1300));
    EXPECT_FALSE(brush->getBubble()->isVisible());
    // The flag is set by hand, which skips the cleaning steps and leaves the patch where it was.
    patch->is_clean = true;
    moveTipTo(brush, finger, patch->getPosition());
    EXPECT_TRUE(brush->getBubble()->isVisible());
    release(brush, finger);
    EXPECT_FALSE(brush->getBubble()->isVisible());
}

TEST_F(TableToolsTest, TheDeflatorBlowsWhileHeldAndStaysBelowItsLine) {
    DeflatorTool* deflator = openWith<DeflatorTool>(8);
    ASSERT_TRUE(pickUp(deflator, finger));
    // The text is matched as it stands in the log, including the order of its fields. The true at
    // its end shows that the sound loops while the tool is held.
    EXPECT_EQ(count("audio", "\"op\":\"playEffect\",\"file\":\"sounds/tool_deflator.mp3\",\"loop\":true"), 1);
    EXPECT_TRUE(deflator->getParticle()->isVisible());
    // The finger goes far beyond the limit, so the height of 380 can only come from the tool's own
    // bound.
    finger.moveTo(finger.at() + Vec2(0, 2000));
    deflator->onTouchMoved(finger.touch.get(), nullptr);
    EXPECT_FLOAT_EQ(deflator->getSprite()->getPositionY(), 380);
    const Vec2 at = deflator->getSprite()->getPosition();
    // The air stream keeps a fixed offset from the tool: 60 to the left and 372 up.
    EXPECT_EQ(deflator->getParticle()->getPosition(), Vec2(at.x - 60, at.y + 372));
    // The nozzle at the top of a 768-high tool reaches the swelling.
    moveTipTo(deflator, finger, deflator->getTarget()->getPosition());
    // One move is enough: the nozzle rests on the swelling and the three steps of a second each
    // follow by themselves.
    runSeconds(3.2f);
    EXPECT_TRUE(deflator->getTarget()->is_clean);
    // The tool goes home as soon as the swelling is gone, although the finger is still down.
    EXPECT_EQ(deflator->getSprite()->getPosition(), deflator->getHome());
    EXPECT_FALSE(deflator->getParticle()->isVisible());
    const float s = Lib::scale_of_sprite;
    // The star's places are measured down from the table's height in scaled units: 266 for its
    // target and 115 for its particles.
    EXPECT_FLOAT_EQ(scene->getStarTickTarget().y, scene->getTableHeight() - 266 * s);
    EXPECT_EQ(scene->getStarParticlePos(), Vec2(deflator->getHome().x, scene->getTableHeight() - 115 * s));
    release(deflator, finger);
    EXPECT_GE(count("audio", "\"op\":\"stopEffect\""), 1);
}

TEST_F(TableToolsTest, TheIcePackShrinksWhileHeldAndComesBackFullSize) {
    IcePackTool* ice = openWith<IcePackTool>(10);
    const float s = Lib::scale_of_sprite;
    ASSERT_TRUE(pickUp(ice, finger));
    // While held, the pack is drawn at 0.6 of its normal scale.
    EXPECT_FLOAT_EQ(ice->getSprite()->getScale(), 0.6f * s);
    runSeconds(0.1f);
    int shown = 0;
    for (ParticleRemind* hint : ice->getHints()) shown += hint->isVisible() ? 1 : 0;
    // Of all the hints only one is shown at a time, and the check below makes it the first.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ice->getHints().at(0)->isVisible());
    release(ice, finger);
    // The way home and the growth back to full size are both over in just about a second.
    runSeconds(1.02f);
    EXPECT_FLOAT_EQ(ice->getSprite()->getScale(), s);
    EXPECT_EQ(ice->getSprite()->getPosition(), ice->getHome());
    // No sound of that name is logged from pick-up to return.
    EXPECT_EQ(count("audio", "tool_ice"), 0);
}
