/*
 * Drives the dental brush and the hook, which share one class, through whole drags: pick-up,
 * moving the tip over stains, release, the way home and the finish with its star. Most steps call
 * the tool's touch handlers through helpers with one Finger, while the cancel test sends its
 * touches through the input queue. Results are read from the nodes and from the recorded audio
 * lines. Waits are chosen just before and just after a delay ends, so changing a duration in the
 * tool breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreatmentTestSupport.h"
#include "image/Texture2D.h"
#include "pieces/DirtyOnTeeth.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "treatment/PopupUnlock.h"
#include "treatment/tools/DentalBrushTool.h"

using namespace engine;

namespace {

// Taken from the bounding box because a node's position is its anchor point, which need not be its
// centre.
Vec2 centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// Counts the visible hints, so a test can tell exactly one hint from several without knowing which
// one it is.
int shownHints(const TreatmentTool* tool) {
    int shown = 0;
    for (ParticleRemind* hint : tool->getHints()) shown += hint->isVisible() ? 1 : 0;
    return shown;
}

}  // namespace

// Each call of openWith builds a new scene and replaces the scene pointer, so tools, stains and
// hints fetched from an earlier one must not be used after it.
class ToolDragTest : public TreatmentTest {
protected:
    // Tissue first (locked), the tool under test second.
    DentalBrushTool* openWith(int kind) {
        scene = openTreatment("2," + std::to_string(kind));
        // The cast is unchecked: kind must be one that yields a DentalBrushTool. The tests pass 3
        // and 15.
        return static_cast<DentalBrushTool*>(scene->getTools().at(1));
    }
    TreatmentTeeth* scene = nullptr;
    Finger finger;
};

TEST_F(ToolDragTest, StainsSitOnDistinctCandidateTeethWithDistinctPictures) {
    // Number and places of the stains are drawn at random, so one seed would prove little; thirty
    // fixed seeds cover many draws and still repeat exactly.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Random::seed(seed);
        for (int kind : {3, 15}) {
            DentalBrushTool* tool = openWith(kind);
            const size_t n = tool->getDirt().size();
            EXPECT_TRUE(n == 3 || n == 4) << seed;
            std::vector<Vec2> places;
            std::vector<std::string> pictures;
            for (size_t i = 0; i < n; ++i) {
                DirtyOnTeeth* stain = tool->getDirt().at(i);
                for (const Vec2& other : places) EXPECT_NE(stain->getPosition(), other) << seed;
                places.push_back(stain->getPosition());
                const std::string picture = stain->getTexture()->getPath();
                for (const std::string& other : pictures) EXPECT_NE(picture, other) << seed;
                pictures.push_back(picture);
                // Stain, hint and clone lists run in parallel: entry i of each belongs to the same
                // tooth. Later tests rely on this when they look up a hint by the stain's index.
                EXPECT_EQ(tool->getHints().at(i)->getPosition(), stain->getPosition());
                EXPECT_EQ(tool->getClones().at(i)->getPosition(), stain->getPosition());
                EXPECT_EQ(stain->getLocalZOrder(), TreatmentTeeth::z_dirt);
            }
        }
    }
}

TEST_F(ToolDragTest, PickUpRefusalsAndTheLockTest) {
    DentalBrushTool* brush = openWith(3);
    // Outside the box: not taken, no sound.
    place(finger, Vec2(5, 1300));
    EXPECT_FALSE(brush->onTouchBegan(finger.touch.get(), nullptr));
    EXPECT_EQ(count("audio", "touch_on_tool.mp3"), 0);
    // The locked tissue: its own sound, the popup, not taken.
    TreatmentTool* tissue = scene->getTools().at(0);
    EXPECT_FALSE(pickUp(tissue, finger));
    EXPECT_EQ(count("audio", "touch_begin_tissue.mp3"), 1);
    EXPECT_TRUE(scene->getPopupUnlock()->isVisible());
    // Tag 1 on the marker means the tool rests in its slot and can be taken; 0 means it is held or
    // still on its way home. A refusal must leave it at 1.
    EXPECT_EQ(tissue->getMarker()->getTag(), 1);
    EXPECT_FALSE(tissue->isHeld());
    scene->getPopupUnlock()->setVisible(false);

    // The brush: taken, raised, its guide shown, one hint.
    ASSERT_TRUE(pickUp(brush, finger));
    EXPECT_EQ(count("audio", "touch_on_tool.mp3"), 1);
    EXPECT_EQ(brush->getMarker()->getTag(), 0);
    EXPECT_EQ(brush->getSprite()->getLocalZOrder(), TreatmentTeeth::z_tool + 50);
    EXPECT_TRUE(brush->isHeld());
    EXPECT_EQ(shownHints(brush), 1);
    EXPECT_TRUE(brush->getHints().at(0)->isVisible());
    // The card is checked only after 0.36 s, when it has settled at its tilt of -4 degrees.
    runSeconds(0.36f);
    Sprite* card = scene->getListGuide().at(3);
    ASSERT_EQ(card->getName(), "tool_dentalbrush");
    EXPECT_TRUE(card->isVisible());
    EXPECT_FLOAT_EQ(card->getRotation(), -4);

    // Released anywhere: hints and guide hidden, home in exactly 1 s, and
    // not to be taken meanwhile.
    finger.moveTo(finger.at() + Vec2(0, 200));
    brush->onTouchMoved(finger.touch.get(), nullptr);
    release(brush, finger);
    EXPECT_EQ(shownHints(brush), 0);
    EXPECT_FALSE(card->isVisible());
    // The two waits bracket the way home: at 0.96 s the tool still refuses a touch and plays no
    // second pick-up sound, at 0.96 + 0.06 = 1.02 s it has arrived.
    runSeconds(0.96f);
    EXPECT_FALSE(pickUp(brush, finger));
    EXPECT_EQ(count("audio", "touch_on_tool.mp3"), 1);
    runSeconds(0.06f);
    EXPECT_EQ(brush->getSprite()->getPosition(), brush->getHome());
    EXPECT_EQ(brush->getMarker()->getTag(), 1);
    EXPECT_EQ(brush->getSprite()->getLocalZOrder(), TreatmentTeeth::z_tool);
}

TEST_F(ToolDragTest, ACancelledTouchIsAReleaseAndAnOutsideTouchReachesTheScene) {
    DentalBrushTool* brush = openWith(3);
    InputQueue* input = Director::getInstance()->getInputQueue();
    // Sent through the queue, not to the handler, so the dispatching is tested too. Queued touches
    // take effect when a frame runs, hence a frame after each one.
    input->touchDown(1, brush->getSprite()->getPosition());
    runFrames(1);
    ASSERT_TRUE(brush->isHeld());
    input->touchMove(1, brush->getSprite()->getPosition() + Vec2(0, 100));
    runFrames(1);
    input->touchCancel(1);
    runFrames(1);
    EXPECT_FALSE(brush->isHeld());
    // No longer held, but not yet to be taken either: the marker turns back to 1 only when the
    // tool is home.
    EXPECT_EQ(brush->getMarker()->getTag(), 0);
    runSeconds(1.0f);
    EXPECT_EQ(brush->getSprite()->getPosition(), brush->getHome());
    // A touch beside every tool moves the eyes.
    input->touchDown(2, Vec2(375, 1000));
    runFrames(1);
    EXPECT_NE(scene->getPupilLeft()->getPosition(), scene->getPupilLeftHome());
    input->touchUp(2, Vec2(375, 1000));
    runFrames(1);
}

TEST_F(ToolDragTest, OneDragCleansEveryStainItsTipMeetsOnce) {
    for (int kind : {3, 15}) {
        DentalBrushTool* tool = openWith(kind);
        const std::string sound = kind == 3 ? "tool_dentalbrush.mp3" : "tool_hook.mp3";
        ASSERT_TRUE(pickUp(tool, finger));
        moveTipTo(tool, finger, centreOf(tool->getDirt().at(0)));
        moveTipTo(tool, finger, centreOf(tool->getDirt().at(1)));
        // Going back over a falling stain hits nothing.
        moveTipTo(tool, finger, centreOf(tool->getDirt().at(0)));
        // The tip met stain 0 twice and stain 1 once, yet only two sounds are due, because the
        // first hit clears is_enable_clean and a stain without it is passed over.
        EXPECT_EQ(count("audio", sound), 2) << kind;
        EXPECT_FALSE(tool->getDirt().at(0)->is_enable_clean);
        EXPECT_TRUE(tool->getHints().at(0)->is_done_remind);
        EXPECT_FALSE(tool->getHints().at(0)->isVisible());
        release(tool, finger);
        // Picked up again: the hint of the first stain not yet hit.
        runSeconds(1.1f);
        ASSERT_TRUE(pickUp(tool, finger));
        EXPECT_EQ(shownHints(tool), 1);
        // Stains 0 and 1 were hit, so the hint at index 2 is next. There are at least three
        // stains, which keeps this index valid.
        EXPECT_TRUE(tool->getHints().at(2)->isVisible());
        release(tool, finger);
        // 2.5 s after the hit the stain is clean, hidden and on the table.
        runSeconds(1.3f);
        // The waits since the hits add up to 1.1 + 1.3 = 2.4 s, just short of 2.5 s; the next 0.12
        // s passes that mark.
        EXPECT_FALSE(tool->getDirt().at(0)->is_clean);
        runSeconds(0.12f);
        DirtyOnTeeth* stain = tool->getDirt().at(0);
        EXPECT_TRUE(stain->is_clean);
        EXPECT_FALSE(stain->isVisible());
        EXPECT_FLOAT_EQ(stain->getPositionY(), 230);
        EXPECT_FLOAT_EQ(stain->getRotation(), 0);
        traceLines.clear();
    }
}

TEST_F(ToolDragTest, TheLastStainWhileHeldSendsTheToolHomeAndCountsItOnce) {
    for (int kind : {3, 15}) {
        DentalBrushTool* tool = openWith(kind);
        ASSERT_TRUE(pickUp(tool, finger));
        for (DirtyOnTeeth* stain : tool->getDirt()) moveTipTo(tool, finger, centreOf(stain));
        // Longer than the 2.5 s a stain needs after its hit, so the last one is clean and the tool
        // has finished with the finger still down.
        runSeconds(2.6f);
        EXPECT_TRUE(tool->isFinished()) << kind;
        // Finishing ends the drag although no touch has ended. Until the release sets this back to
        // true, moves of the same finger are ignored.
        EXPECT_FALSE(tool->isDragging());
        EXPECT_EQ(tool->getSprite()->getPosition(), tool->getHome());
        EXPECT_EQ(tool->getSprite()->getLocalZOrder(), TreatmentTeeth::z_tool);
        EXPECT_EQ(count("audio", "done_tool.mp3"), 1);
        EXPECT_EQ(scene->getToolsDone(), 1);
        // The finger no longer moves it; the release re-arms it at once.
        finger.moveTo(finger.at() + Vec2(0, 150));
        tool->onTouchMoved(finger.touch.get(), nullptr);
        EXPECT_EQ(tool->getSprite()->getPosition(), tool->getHome());
        release(tool, finger);
        EXPECT_TRUE(tool->isDragging());
        EXPECT_EQ(tool->getMarker()->getTag(), 1);
        // Done already: a further check or a second call of the done step
        // changes nothing.
        tool->checkDone();
        // False tells the caller that this tool was counted before, so neither the done count nor
        // the star list may grow.
        EXPECT_FALSE(scene->completeTool(tool->getName(), Vec2(), Vec2()));
        EXPECT_EQ(scene->getToolsDone(), 1);
        ASSERT_EQ(scene->getListStarTick().size(), 1u);
        EXPECT_EQ(scene->getListStarTick().at(0)->getName(), tool->getName());
        // The star flies half a tool width right of the slot (the tool is not
        // the locked one), 0.1 s after the finish.
        const Size size = tool->getSprite()->getContentSize();
        // The target is relative to home: a tool 100 wide and 200 high would get its star 50 right
        // of and 100 below its slot position.
        EXPECT_EQ(tool->getStarTarget(), tool->getHome() + Vec2(size.width / 2, -size.height / 2));
        runSeconds(0.12f);
        EXPECT_EQ(scene->getListStarTick().at(0)->getPosition(), tool->getStarTarget());
        // One done sound is expected for each kind, so the recorded lines of this pass must go
        // before the next.
        traceLines.clear();
    }
}

TEST_F(ToolDragTest, TheLockedToolsStarSitsOnItsSlotUnlessTheVacuumCame) {
    struct Case {
        const char* kinds;
        bool onSlot;
    };
    // In both lists the brush comes first and is therefore the locked tool; the list with kind 5
    // brings the vacuum into the row.
    for (const Case& c : {Case{"3,2", true}, Case{"3,5", false}}) {
        scene = openTreatment(c.kinds);
        auto* brush = static_cast<DentalBrushTool*>(scene->getTools().at(0));
        scene->doneUnlock();
        // The unlock animation lasts about 2 s and its blocker swallows touches, so the pick-up
        // waits until it is over.
        runSeconds(2.1f);
        ASSERT_TRUE(pickUp(brush, finger)) << c.kinds;
        for (DirtyOnTeeth* stain : brush->getDirt()) moveTipTo(brush, finger, centreOf(stain));
        // Released before the last stain is clean: unlike in the test above, the tool finishes
        // while nobody holds it.
        release(brush, finger);
        runSeconds(2.6f);
        ASSERT_TRUE(brush->isFinished()) << c.kinds;
        const float halfWidth = brush->getSprite()->getContentSize().width / 2;
        EXPECT_FLOAT_EQ(brush->getStarTarget().x, brush->getHome().x + (c.onSlot ? 0 : halfWidth)) << c.kinds;
        // A finished tool picked up hides its own star; back home it shows again.
        runSeconds(1.1f);
        ASSERT_TRUE(pickUp(brush, finger));
        EXPECT_FALSE(scene->getListStarTick().at(0)->isVisible());
        release(brush, finger);
        runSeconds(1.05f);
        EXPECT_TRUE(scene->getListStarTick().at(0)->isVisible());
    }
}
