/*
 * Plays the bracket game inside a real glue scene: teeth roll past in two rows, some with a glue
 * blob and some empty, and styles are dragged onto them from a paged list. A touch picks a style
 * up, but the fitting is done by a frame tick while the bracket is held over a blob, so a frame
 * has to run after a hold. Fitted names collect in Lib, and once the last blob is filled control
 * goes back to the scene, which closes the game.
 */
#include "braces/PopupBandTeethGame.h"

#include <gtest/gtest.h>

#include <set>

#include "BracesTestSupport.h"
#include "braces/GlueBandTeeth.h"
#include "core/scene/Sprite.h"
#include "stage/VideoUnlock.h"
#include "frontend/PopupFailAds.h"
#include "frontend/PopupNetWork.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class PopupBandTeethGameTest : public BracesTest {
protected:
    PopupBandTeethGame* open(int arch) {
        Lib::number_of_band_teeth = arch;
        glue = runScene<GlueBandTeeth>(GlueBandTeeth::createScene());
        glue->createPopupBandTeethGame();
        // The start positions depend on this single frame: both rows have then rolled exactly one
        // step.
        runFrames(1);
        return glue->getBandGame();
    }
    // A node's position is relative to its parent while touches use scene coordinates, so a
    // conversion is needed; the node must have a parent.
    static Vec2 sceneOf(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // Gives nullptr for a name that is not in the current list. Callers use the result unchecked,
    // so ask for listed styles.
    static Sprite* style(PopupBandTeethGame* game, const std::string& name) {
        for (Sprite* picture : game->getStylePictures())
            if (picture->getName() == name) return picture;
        return nullptr;
    }
    // Picks the style up and holds it over the node (which rolls on meanwhile).
    static void holdOver(PopupBandTeethGame* game, const std::string& name, const Node* node) {
        down(style(game, name)->getPosition());
        move(sceneOf(node));
    }

    GlueBandTeeth* glue = nullptr;
};

}  // namespace

TEST_F(PopupBandTeethGameTest, OneArchRollsTwelveTeethWithEightBlobsOnDistinctSlotsBothArchesTwice) {
    struct Case {
        int arch;
        size_t teeth, blobs, row;
    };
    for (const Case& c : {Case{0, 12, 8, 6}, Case{1, 12, 8, 6}, Case{2, 24, 16, 12}}) {
        PopupBandTeethGame* game = open(c.arch);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->getConveyorTeeth().size(), c.teeth);
        EXPECT_EQ(game->getBlobs().size(), c.blobs);
        EXPECT_EQ(game->getEmptyMarkers().size(), c.teeth - c.blobs);
        // Tags are slot numbers, and a set drops duplicates: two nodes sharing a slot would leave
        // it smaller than the tooth count.
        std::set<int> slots;
        for (const Node* blob : game->getBlobs()) slots.insert(blob->getTag());
        for (const Node* marker : game->getEmptyMarkers()) slots.insert(marker->getTag());
        EXPECT_EQ(slots.size(), c.teeth) << "every slot once";
        EXPECT_EQ(game->getRowLength(), static_cast<int>(c.row));
        // Both rows start outside the window and roll towards it.
        const Sprite* lower = game->getConveyorTeeth().at(0);
        const Sprite* upper = game->getConveyorTeeth().at(c.row);
        // After one step of 2.5 the lower row has moved left from 900 to 897.5 and the upper one
        // right from -150 to -147.5.
        EXPECT_FLOAT_EQ(lower->getPositionX(), 750 + 150 - 2.5f);
        EXPECT_FLOAT_EQ(upper->getPositionX(), -150 + 2.5f);
        EXPECT_FLOAT_EQ(lower->getPositionY(), 604);
        EXPECT_FLOAT_EQ(upper->getPositionY(), 902);
    }
}

TEST_F(PopupBandTeethGameTest, StyleListWithTheChallengeStyleSecondAndBadgesFromTheThird) {
    UserDefault::getInstance()->setBoolForKey("lion_band_tooth", true);
    PopupBandTeethGame* game = open(0);
    ASSERT_EQ(game->getStyleNames(), LIST_BAND_TOOTH_STYLE);
    // Three styles fill a page and pages count from 0, so 16 styles need six pages, the last with
    // style 15 alone.
    EXPECT_EQ(game->getLastPage(), 5);
    for (const Sprite* picture : game->getStylePictures()) {
        const bool free = picture->getName() == "big" || picture->getName() == "panda" || picture->getName() == "lion";
        EXPECT_EQ(VideoUnlock::isLocked(picture), !free) << picture->getName();
    }
    // cat is style 2, in the third slot of page 0. spider is style 3 and opens page 1, one page
    // width of 750 further right.
    EXPECT_EQ(style(game, "cat")->getPosition(), Vec2(375 + 208, 135));
    EXPECT_EQ(style(game, "spider")->getPosition(), Vec2(167 + 750, 135));

    // With these values set, the wanted style takes second place. crab is already listed and is
    // moved there, so the count stays 16; robot is not, so it is added and makes 17.
    Lib::is_achivement = true;
    Lib::kind_of_special = 6;
    Lib::string_compare_brace = "crab";
    game = open(0);
    EXPECT_EQ(game->getStyleNames().size(), 16u);
    EXPECT_EQ(game->getStyleNames()[1], "crab");
    EXPECT_FALSE(VideoUnlock::isLocked(style(game, "crab"))) << "the wanted style is free";
    Lib::string_compare_brace = "robot";
    game = open(0);
    EXPECT_EQ(game->getStyleNames().size(), 17u);
    EXPECT_EQ(game->getStyleNames()[1], "robot");
}

TEST_F(PopupBandTeethGameTest, ALockedStyleAsksForAVideoAndNeverStartsADrag) {
    PopupBandTeethGame* game = open(0);
    HostState::setOnline(false);
    tapAt(style(game, "cat")->getPosition());
    EXPECT_TRUE(glue->getParts().getPopupNetWork()->isVisible());
    EXPECT_FALSE(game->getDraggedBracket()->isVisible());
    glue->getParts().getPopupNetWork()->setVisible(false);

    HostState::setOnline(true);
    down(style(game, "cat")->getPosition());
    EXPECT_FALSE(game->isDragging());
    EXPECT_TRUE(glue->getParts().getPopupFailAds()->isVisible()) << "no video to show";
    EXPECT_EQ(game->pendingName, "");
    up(style(game, "cat")->getPosition());

    down(style(game, "panda")->getPosition());
    EXPECT_TRUE(game->isDragging()) << "the second style is free";
    EXPECT_EQ(game->getDraggedBracket()->getResourceName(), "images/bandteethgame/bigbandteeth/band_tooth_panda.png");
}

TEST_F(PopupBandTeethGameTest, PagesWrapAroundAndIgnoreTapsForALittleOverHalfASecond) {
    PopupBandTeethGame* game = open(0);
    game->prevBandTooth();
    EXPECT_EQ(game->getCurrentPage(), 5);
    game->nextBandTooth();
    EXPECT_EQ(game->getCurrentPage(), 5) << "locked for 0.55 s";
    runSeconds(0.6f);
    // star is style 15 = 5 * 3 + 0, so it takes the first slot of page 5. big has the same slot on
    // page 0 and now lies five pages to the left, at 167 - 3750 = -3583.
    EXPECT_EQ(style(game, "star")->getPosition(), Vec2(167, 135)) << "style 15 slid into view";
    EXPECT_EQ(style(game, "big")->getPosition(), Vec2(167 - 5 * 750, 135));
    game->nextBandTooth();
    EXPECT_EQ(game->getCurrentPage(), 0);
    EXPECT_EQ(event("PopupBandTeethGame_prev_btn_click"), 1);
    // next was called twice but counts once, because a tap during the slide is not logged either.
    EXPECT_EQ(event("PopupBandTeethGame_next_btn_click"), 1);
}

TEST_F(PopupBandTeethGameTest, HeldOverABlobTheBracketIsFittedWithoutARelease) {
    PopupBandTeethGame* game = open(0);
    runSeconds(2);
    CreamBandTeeth* blob = game->getBlobs().at(3);
    holdOver(game, "panda", blob);
    runFrames(1);
    EXPECT_TRUE(blob->is_clean);
    EXPECT_EQ(Lib::vector_name_big_band_tooth, std::vector<std::string>{"panda"});
    EXPECT_EQ(blob->getResourceName(), "images/bandteethgame/bigbandteeth/band_tooth_panda.png");
    EXPECT_FLOAT_EQ(blob->getScale(), 0.8611f);
    EXPECT_FALSE(game->getDraggedBracket()->isVisible());
    EXPECT_EQ(audio("playEffect", "sounds/band_teeth.mp3"), 1);
    // The same touch moves on to another blob: fitting ended the drag, so one pick cannot fill two
    // teeth.
    move(sceneOf(game->getBlobs().at(4)));
    runFrames(1);
    EXPECT_FALSE(game->getBlobs().at(4)->is_clean) << "the drag has nothing left to do";
    up(Vec2(10, 10));

    // An empty tooth sends the bracket back to the list.
    holdOver(game, "big", game->getEmptyMarkers().at(0));
    runFrames(1);
    EXPECT_EQ(Lib::vector_name_big_band_tooth.size(), 1u);
    up(Vec2(10, 10));
    EXPECT_TRUE(game->getDraggedBracket()->isVisible()) << "springing back";
    runSeconds(0.7f);
    EXPECT_FALSE(game->getDraggedBracket()->isVisible());
    EXPECT_EQ(game->getDraggedBracket()->getPosition(), style(game, "big")->getPosition());
}

TEST_F(PopupBandTeethGameTest, TheLastBracketHandsBackToTheGlueSceneTwoSecondsLater) {
    PopupBandTeethGame* game = open(0);
    runSeconds(2);
    // Both styles are free from the start, and alternating them makes the order visible: even
    // blobs get big, odd ones panda.
    const char* names[] = {"big", "panda"};
    for (size_t i = 0; i < game->getBlobs().size(); ++i) {
        holdOver(game, names[i % 2], game->getBlobs().at(i));
        runFrames(1);
        up(Vec2(10, 10));
    }
    ASSERT_TRUE(game->isAllFitted());
    EXPECT_EQ(Lib::vector_name_big_band_tooth.size(), 8u);
    EXPECT_EQ(Lib::vector_name_big_band_tooth[1], "panda") << "in fitting order";
    EXPECT_EQ(audio("playEffect", "sounds/great.mp3"), 1);
    // The scene lets go of the game when the two seconds are over, so the game pointer is not used
    // from here on.
    runSeconds(1.9f);
    EXPECT_TRUE(glue->getBandGame());
    runSeconds(0.2f);
    EXPECT_FALSE(glue->getBandGame());
    EXPECT_TRUE(glue->isStepFinished());
    EXPECT_EQ(glue->getSmallBrackets().size(), 8u);
}
