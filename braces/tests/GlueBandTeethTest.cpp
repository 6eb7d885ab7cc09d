/*
 * Drives the glue scene through simulated touches, direct calls and stepped time, then reads back
 * node positions, shared Lib values and the host log of sounds, events and scene changes. The path
 * is to pick a glue, wipe the guide drawn around the blobs, play the bracket game and leave by the
 * next button. Tests enter that path at different points, so a late stage needs no play-through of
 * the earlier ones. Delays are checked from both sides, with one look shortly before the time is
 * up and one shortly after.
 */
#include "braces/GlueBandTeeth.h"

#include <gtest/gtest.h>

#include "BracesTestSupport.h"
#include "braces/PopupBandTeethGame.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Sprite.h"
#include "hostapi/StateRegistry.h"
#include "stage/VideoUnlock.h"
#include "pieces/OverwriteRenderTexture.h"
#include "pieces/PopupGlueBandTeeth.h"
#include "pieces/VideoTicket.h"
#include "platform/UserDefault.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class GlueBandTeethTest : public BracesTest {
protected:
    GlueBandTeeth* open(int arch) {
        // The arch must be in Lib before createScene, because the scene is built from it: 0 gives
        // the lower arch, 1 the upper, 2 both.
        Lib::number_of_band_teeth = arch;
        return runScene<GlueBandTeeth>(GlueBandTeeth::createScene());
    }
    // Wipes the whole guide at once, as a very thorough player would.
    static void wipeGuide(GlueBandTeeth* glue) {
        OverwriteRenderTexture* guide = glue->getGuide();
        Sprite* eraser = Sprite::createWithSpriteFrameName("opaque eraser");
        // Anchored at its corner, the sprite spreads from the guide's origin, so its 750 x 1334
        // covers even the 470 x 330 guide of both arches.
        eraser->setAnchorPoint(Vec2::ZERO);
        // ZERO adds nothing from the eraser and ONE_MINUS_SRC_ALPHA scales what is there by 1 -
        // alpha, so an opaque pixel leaves 0 in colour and alpha. Normal blending would fill the
        // guide with opaque pixels instead of emptying it.
        eraser->setBlendFunc({BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA});
        guide->begin();
        eraser->visit();
        guide->end();
        runFrames(1);
    }
    void SetUp() override {
        BracesTest::SetUp();
        addFrame("opaque eraser", 750, 1334);
    }
};

}  // namespace

TEST_F(GlueBandTeethTest, LowerArchGetsEightBlobsAndAGuideBelowTheMouth) {
    GlueBandTeeth* glue = open(0);
    ASSERT_TRUE(glue);
    EXPECT_EQ(Lib::id_scene, SceneId::GlueBandTeeth);
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_3.mp3","loop":true,"volume":0.8)"), 1);
    EXPECT_EQ(event("game_brace_step2"), 1);
    EXPECT_EQ(Lib::string_for_glue, "glue1");
    const Vec2 mouth = glue->getFace().getMouth()->getPosition();
    ASSERT_TRUE(glue->getGuide());
    EXPECT_EQ(glue->getGuide()->getContentSize(), Size(440, 130));
    EXPECT_EQ(glue->getGuide()->getPosition(), Vec2(375, mouth.y - 125));
    EXPECT_EQ(glue->getGuide()->getLocalZOrder(), 450);
    ASSERT_EQ(glue->getBlobs().size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(glue->getBlobs().at(k)->getPosition(), glue->getFace().getArchTeeth().at(k)->getPosition());
        EXPECT_EQ(glue->getBlobs().at(k)->getLocalZOrder(), 400);
    }
    runSeconds(1.1f);
    EXPECT_GT(glue->getBaselineCount(), 8 * 30 * 30) << "one outline drawn around each blob";

    GlueBandTeeth* both = open(2);
    EXPECT_EQ(both->getGuide()->getContentSize(), Size(470, 330));
    EXPECT_EQ(both->getBlobs().size(), 16u);
}

TEST_F(GlueBandTeethTest, TheToolWaitsASecondThenItsFirstTouchOnlyOpensThePicker) {
    GlueBandTeeth* glue = open(1);
    const Vec2 home = glue->getToolHome();
    EXPECT_EQ(home, Vec2(375, 184));
    tapAt(home);
    EXPECT_FALSE(glue->getGluePicker()->isVisible()) << "refused in the first second";
    runSeconds(1);
    ASSERT_TRUE(glue->isToolReady());

    // The finger travels 50 px both ways before the check, so a tool that followed it would no
    // longer be at home.
    down(home);
    move(home + Vec2(50, 50));
    up(home + Vec2(50, 50));
    EXPECT_TRUE(glue->getGluePicker()->isVisible());
    EXPECT_TRUE(glue->isPickerOpened());
    EXPECT_EQ(glue->getTool()->getPosition(), home) << "the first touch does not drag";
    // Closing without a choice keeps the default design. The picker having been opened once is
    // what lets the next touch drag the tool.
    glue->closePopupGlue();
    EXPECT_EQ(Lib::string_for_glue, "glue1");

    down(home);
    move(home + Vec2(30, 200));
    EXPECT_EQ(glue->getTool()->getPosition(), home + Vec2(30, 200));
    // The release starts a flight of about a second, during which the tool is not ready. It
    // becomes ready again on landing because outline pixels remain and the step is not glued.
    up(home + Vec2(30, 200));
    EXPECT_FALSE(glue->isToolReady()) << "flying home";
    runSeconds(1.05f);
    EXPECT_EQ(glue->getTool()->getPosition(), home);
    EXPECT_TRUE(glue->isToolReady()) << "the outlines are still there";
    EXPECT_FALSE(glue->isGlued());
    EXPECT_GT(glue->getRemainingCount(), 0);
}

TEST_F(GlueBandTeethTest, AGlueDesignMovesTheTipByItsRowOrKeepsItForAnUnknownName) {
    GlueBandTeeth* glue = open(0);
    const Size tool = glue->getTool()->getContentSize();
    // The tip is placed in percent of the tool's size, 46.93 across and 98.2 up for the starting
    // design: on a tool 200 px wide, x would be 93.86.
    EXPECT_EQ(glue->getTipMarker()->getPosition(), Vec2(tool.width * 46.93f / 100, tool.height * 98.2f / 100));
    glue->getGluePicker()->setVisible(true);
    glue->glue("glue12");
    EXPECT_EQ(Lib::string_for_glue, "glue12");
    EXPECT_EQ(glue->getTool()->getResourceName(), "images/gluebandteeth/glue12.png");
    EXPECT_EQ(glue->getTipMarker()->getPosition(), Vec2(tool.width * 54.4f / 100, tool.height * 97.72f / 100));
    EXPECT_FALSE(glue->getGluePicker()->isVisible());
    EXPECT_EQ(event("GlueBandTeeth_close_popup_glue_click"), 1);
    const Vec2 kept = glue->getTipMarker()->getPosition();
    // An unknown name is still stored, but the tip stays where glue12 put it and does not fall
    // back to the starting place.
    glue->glue("glue99");
    EXPECT_EQ(Lib::string_for_glue, "glue99");
    EXPECT_EQ(glue->getTipMarker()->getPosition(), kept);
}

TEST_F(GlueBandTeethTest, AWipedGuideCelebratesAndOpensTheBracketGameTwoSecondsLater) {
    GlueBandTeeth* glue = open(0);
    runSeconds(1.1f);
    // A baseline above zero proves there were outlines to wipe; without it, a remaining count of 0
    // could also mean that nothing was drawn.
    ASSERT_GT(glue->getBaselineCount(), 0);
    wipeGuide(glue);
    glue->setPopupBandTeethGame();
    EXPECT_TRUE(glue->isGlued());
    EXPECT_EQ(glue->getRemainingCount(), 0);
    // The search text spans two entries, so they must stand next to each other in the JSON, in
    // this order.
    EXPECT_NE(engine::StateRegistry::toJson().find(R"("GlueBandTeeth::glued":true,"GlueBandTeeth::remaining_count":0)"), std::string::npos);
    EXPECT_EQ(audio("playEffect", "sounds/done_tool.mp3"), 1);
    runSeconds(1.9f);
    EXPECT_FALSE(glue->getBandGame());
    runSeconds(0.2f);
    ASSERT_TRUE(glue->getBandGame());
    EXPECT_TRUE(glue->getBandGame()->isVisible());
    EXPECT_EQ(glue->getBandGame()->getLocalZOrder(), 1000);
    glue->setPopupBandTeethGame();
    EXPECT_EQ(audio("playEffect", "sounds/done_tool.mp3"), 1) << "glued once";
}

TEST_F(GlueBandTeethTest, DoneGamePutsTheFittedNamesOnTheBracedTeethAndArmsTheNextButtonOnce) {
    GlueBandTeeth* glue = open(1);
    glue->createPopupBandTeethGame();
    // Filled in by hand the way the game would leave it, one name per tooth in fitting order, so
    // doneGame can be tested without a single drag.
    Lib::vector_name_big_band_tooth = {"cat", "big", "lion", "fox", "crab", "star", "dog", "panda"};
    glue->doneGame();
    EXPECT_FALSE(glue->getBandGame());
    EXPECT_FALSE(glue->getGuide()->isVisible());
    for (Sprite* blob : glue->getBlobs()) EXPECT_FALSE(blob->isVisible());
    ASSERT_EQ(glue->getSmallBrackets().size(), 8u);
    // The tooth list holds the lower arch first, so on the upper arch name i belongs to tooth 8 +
    // i: lion, name 2, goes on tooth 10 with that tooth's scale.
    for (size_t i = 0; i < 8; ++i) {
        const Sprite* bracket = glue->getSmallBrackets().at(i);
        EXPECT_EQ(bracket->getResourceName(),
                  "images/bandteethgame/smallbandteeth/" + Lib::vector_name_big_band_tooth[i] + ".png");
        EXPECT_EQ(bracket->getPosition(), glue->getFace().getArchTeeth().at(8 + i)->getPosition());
        EXPECT_FLOAT_EQ(bracket->getScale(), static_cast<float>(LIST_BAND_TOOTH_SCALE[8 + i]));
    }
    EXPECT_TRUE(glue->isStepFinished());
    EXPECT_EQ(event("GlueBandTeeth_done_game_click"), 1);
    EXPECT_EQ(event("game_brace_step2_finish"), 1);
    tapAt(glue->getToolHome());
    EXPECT_FALSE(glue->getGluePicker()->isVisible()) << "the tool refuses touches for good";

    runSeconds(1.9f);
    EXPECT_FALSE(glue->getNextButton().getButton());
    runSeconds(0.2f);
    ASSERT_TRUE(glue->getNextButton().getButton());
    runSeconds(1.4f);
    EXPECT_EQ(glue->getNextButton().getButton()->getPosition(), glue->getInfoButton()->getPosition());
    const Vec2 next = glue->getNextButton().getButton()->getPosition();
    HostState::setOnline(false);  // no ad: the interstitial event comes at once
    tapAt(next);
    tapAt(next);
    EXPECT_EQ(count("event", "admobInterstialEvent"), 1) << "one request";
    interstitial();
    runSeconds(0.45f);
    EXPECT_EQ(event("menu_btn_next_to_paint_teeth_click"), 0);
    runSeconds(0.1f);
    EXPECT_EQ(event("menu_btn_next_to_paint_teeth_click"), 0) << "offline: the log is not sent";
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"FinalBandTeeth","transition":"fade","duration":0.5)"), 1);
    // The extra second would reveal a second scene change set off by the other tap.
    runSeconds(1);
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 1);
}

// Both the glue picker and the bracket game may have asked for a video; the
// payout unlocks the item of the video asked for last, and only that one.
TEST_F(GlueBandTeethTest, APayoutUnlocksTheItemOfItsOwnVideoInTheNextFrame) {
    struct Case {
        bool bracketLast;
        const char* key;
        const char* unpaidKey;
    };
    const Case cases[] = {
        {true, "cat_band_tooth", "glue8_glue_bandteeth"},
        {false, "glue8_glue_bandteeth", "cat_band_tooth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Stored unlocks outlive a scene, so without this reset the cat paid for in the first case
        // would still be open in the second.
        UserDefault::getInstance()->setBoolForKey("cat_band_tooth", false);
        UserDefault::getInstance()->setBoolForKey("glue8_glue_bandteeth", false);
        GlueBandTeeth* glue = open(0);
        glue->createPopupBandTeethGame();
        PopupBandTeethGame* game = glue->getBandGame();
        PopupGlueBandTeeth* picker = glue->getGluePicker();
        ASSERT_TRUE(picker->checkVideo("glue8"));
        // Imitates a video request: the wanted name is noted and a ticket is taken at that moment,
        // so whichever lambda runs later holds the newer ticket.
        auto askForBracket = [game] {
            game->pendingName = "cat";
            game->pendingTicket = VideoTicket::take();
        };
        auto askForGlue = [picker] {
            picker->pendingName = "glue8";
            picker->pendingTicket = VideoTicket::take();
        };
        if (c.bracketLast) {
            askForGlue();
            askForBracket();
        } else {
            askForBracket();
            askForGlue();
        }
        // This flag is the payout signal. The next frame consumes it and unlocks the item behind
        // the newest ticket.
        Lib::set_un_lock = true;
        runFrames(1);
        EXPECT_FALSE(Lib::set_un_lock);
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(c.key, false));
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(c.unpaidKey, false));
        // Both names are cleared, the unpaid one too, so no old request is left for a later payout
        // to unlock.
        EXPECT_TRUE(game->pendingName.empty());
        EXPECT_TRUE(picker->pendingName.empty());
        // A true result means glue8 still needs a video, which is so just when the bracket was
        // paid for; the lock on the cat picture is the reverse.
        EXPECT_EQ(picker->checkVideo("glue8"), c.bracketLast);
        for (Sprite* picture : game->getStylePictures())
            if (picture->getName() == "cat") EXPECT_EQ(VideoUnlock::isLocked(picture), !c.bracketLast);
    }
}
