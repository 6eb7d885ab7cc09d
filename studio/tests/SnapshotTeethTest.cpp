/*
 * Runs a SnapshotTeeth scene by simulated time and touches, then checks its nodes together with
 * the trace lines its audio, analytics, file, bridge and scene calls leave behind. A test sets the
 * Lib globals it depends on before it calls start, because the scene already reads them while it
 * is built. After that, time matters: the popups come during the first second, the tools act only
 * after it, and several actions finish a fraction of a second later, so the runSeconds calls are
 * part of what is tested. Trace counts add up from the start of a test unless traceLines is
 * cleared.
 */
#include "studio/SnapshotTeeth.h"

#include <filesystem>
#include <functional>

#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "collection/PopupCongratulation.h"
#include "core/scene/Scene.h"
#include "data/AccessoryTable.h"
#include "pieces/PopupItemForChar.h"
#include "pieces/PopupPencil.h"
#include "pieces/PopupStickerPaint.h"
#include "pieces/VideoTicket.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/FileUtils.h"
#include "services/MivoManager.h"
#include "studio/PaintTeeth.h"
#include "studio/tests/StudioTest.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// Fixture for one studio per test. Pictures and touches come from StudioTest, and start must run
// before studio or edit is used.
class SnapshotTeethTest : public StudioTest {
protected:
    // Pushed over a root scene, as the decoration scene pushes it.
    void start(bool ready = true) {
        // The studio needs a scene below it: leaving it pops to the root, which the album test
        // counts.
        Director::getInstance()->runWithScene(Scene::create());
        runFrames(1);
        Director::getInstance()->pushScene(SnapshotTeeth::createScene());
        runFrames(1);
        studio = runningLayer<SnapshotTeeth>();
        ASSERT_NE(studio, nullptr);
        // Slightly more than the one second of cover, so that frame rounding cannot leave the
        // studio still unready. Tests that look at that first second pass false and spend the time
        // themselves.
        if (ready) runSeconds(1.05f);
    }
    // The edit buttons from top to bottom: add, reduce, left, right, bin.
    Button* edit(size_t k) const { return studio->getEditButtons().at(k); }
    // Looks at the first line that holds the event and decides by the line right after it, so
    // callers filter out unrelated lines first. An event that is absent or stands last gives
    // false.
    static bool eventBeforeClick(const std::vector<std::string>& lines, const std::string& event) {
        // Written as k + 1 < size because size() - 1 would wrap to a huge number on an empty list.
        for (size_t k = 0; k + 1 < lines.size(); ++k)
            if (lines[k].find(event) != std::string::npos) return lines[k + 1].find("sounds/click.mp3") != std::string::npos;
        return false;
    }

    // Borrowed: the scene holds the layer. Null until start has found it.
    SnapshotTeeth* studio = nullptr;
};

// The rewards are judged by their place in the trace: the last line with the sticker key must
// stand before the last line with the screen name.
TEST_F(SnapshotTeethTest, TheConstructorGrantsTheRewardsBeforeAnyNode) {
    Lib::index_of_char = 2;  // KAMI: a brushing run always has "DENTALFLOSS"
    Lib::index_stage = 0;
    start(false);
    EXPECT_EQ(Lib::id_scene, SceneId::SnapshotTeeth);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_TRUE(Lib::is_done_achivement);
    EXPECT_FALSE(Lib::check_stamp_special);
    EXPECT_EQ(Lib::string_key_stamp, "DENTALFLOSS");
    EXPECT_EQ(count("audio", R"("file":"sounds/bg_music_1.mp3","loop":true,"volume":0.8)"), 1);
    // Zero doubles as "not found", which is why the sticker index is also required to be above 0.
    size_t sticker = 0, screen = 0;
    for (size_t k = 0; k < traceLines.size(); ++k) {
        if (traceLines[k].find("KAMI_1") != std::string::npos) sticker = k;
        if (traceLines[k].find("SnapshotTeeth_Scene") != std::string::npos) screen = k;
    }
    EXPECT_GT(sticker, 0u);
    EXPECT_LT(sticker, screen);
}

TEST_F(SnapshotTeethTest, TheFirstSecondIsCoveredThenTheToolsAct) {
    start(false);
    EXPECT_EQ(studio->getPopupPencil(), nullptr);
    // 0.55 s falls between two moments: the popups exist by now, while the cover stays until 1 s.
    // They are visible at their early depth during this time and hidden when the cover goes.
    runSeconds(0.55f);
    ASSERT_NE(studio->getPopupPencil(), nullptr);
    ASSERT_NE(studio->getPopupCollection(), nullptr);
    EXPECT_EQ(studio->getPopupCollection()->getLocalZOrder(), SnapshotTeeth::kEarlyPopupZ);
    EXPECT_TRUE(studio->getPopupCollection()->isVisible());
    // Two separate guards are tried here. The tap goes through the input queue and meets the
    // cover, while the direct call passes the cover by and must be refused by the method itself.
    tapAt(studio->getButtonPaint()->getPosition());  // the cover takes it
    studio->startPaint();                            // and the tool refuses before the second is over
    EXPECT_FALSE(studio->isPaint());
    // A refused call leaves no event either, so the readiness test comes before the logging.
    EXPECT_EQ(count("analytics", "snapshot_start_paint_click"), 0);
    // Brings the total to 1.05 s, just past the covered second.
    runSeconds(0.5f);
    EXPECT_TRUE(studio->isReady());
    EXPECT_EQ(studio->getButtonCover(), nullptr);
    EXPECT_FALSE(studio->getPopupCollection()->isVisible());
    EXPECT_FALSE(studio->getPopupAchivement()->isVisible());
    studio->startPaint();
    EXPECT_TRUE(studio->isPaint());
}

TEST_F(SnapshotTeethTest, ModesShowTheirOwnGroupsAndEveryActionSendsItsEventBeforeTheClick) {
    start();
    studio->startPaint();
    // Painting and sticker editing exclude each other, and the accessory popup below ends both.
    // The edit buttons follow the sticker mode alone.
    EXPECT_TRUE(studio->isPaint() && !studio->isSticker());
    EXPECT_FALSE(edit(0)->isVisible());
    studio->showPopupSticker();
    EXPECT_TRUE(studio->isSticker() && !studio->isPaint());
    EXPECT_TRUE(edit(4)->isVisible());
    EXPECT_TRUE(studio->getPopupStickerPaint()->isVisible());
    studio->showPopupItemChar();
    EXPECT_FALSE(studio->isSticker() || studio->isPaint());
    EXPECT_FALSE(edit(4)->isVisible());
    EXPECT_TRUE(studio->getPopupItemForChar()->isVisible());

    struct Case {
        std::function<void()> action;
        const char* event;
    };
    // A lambda cannot capture the member studio by name, so a local copy of the pointer is
    // captured.
    SnapshotTeeth* s = studio;
    // The order follows the modes: pencil and eraser actions run after startPaint, the edit
    // actions after showPopupSticker. No sticker has been placed, so the edit cases also show that
    // the event and the click come when there is nothing to edit.
    const std::vector<Case> cases = {
        {[s] { s->startPaint(); }, "snapshot_start_paint_click"},
        {[s] { s->showPopupPencil(); }, "snapshot_popup_pencil_open"},
        {[s] { s->closePopupPencil(); }, "snapshot_close_popup_pencil_click"},
        {[s] { s->eraserRendertexture(); }, "snapshot_eraser_rendertexture_click"},
        {[s] { s->showPopupSticker(); }, "snapshot_popup_sticker_open"},
        {[s] { s->addScaleSticker(); }, "snapshot_increase_scale_btn_click"},
        {[s] { s->reduceScaleSticker(); }, "snapshot_reduce_scale_btn_click"},
        {[s] { s->rotateLeftSticker(); }, "snapshot_rotate_left_btn_click"},
        {[s] { s->rotateRightSticker(); }, "snapshot_rotate_right_btn_click"},
        {[s] { s->removeSticker(); }, "snapshot_remove_sticker_btn_click"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because startPaint and showPopupSticker have already left the
        // same events above and eventBeforeClick stops at the first match.
        traceLines.clear();
        c.action();
        std::vector<std::string> lines;
        // Only analytics and effect lines are kept. Other trace lines between the event and its
        // click would otherwise break the test for neighbouring lines.
        for (const std::string& line : traceLines)
            if (line.find("\"analytics\"") != std::string::npos || line.find("playEffect") != std::string::npos)
                lines.push_back(line);
        EXPECT_TRUE(eventBeforeClick(lines, c.event)) << c.event;
    }
}

TEST_F(SnapshotTeethTest, OnlyTheFirstFingerPaintsAndUndoTakesStrokesNewestFirst) {
    start();
    studio->startPaint();
    // Touch id 1 without id 0 must not open a stroke at all, not even an empty one.
    down({100, 700}, 1);  // a second finger alone
    up({100, 700}, 1);
    EXPECT_TRUE(studio->getStrokes().getStrokes().empty());
    // Each round lifts the finger, so three rounds give three strokes, starting at x 200, 250 and
    // 300.
    for (int k = 0; k < 3; ++k) {
        down({200.f + 50 * k, 700});
        moveTo({210.f + 50 * k, 700});
        up({210.f + 50 * k, 700});
    }
    ASSERT_EQ(studio->getStrokes().getStrokes().size(), 3u);
    // The pointer stays good after the first undo because that undo takes the third stroke from
    // the back and leaves this one as the last.
    OverwriteRenderTexture* second = studio->getStrokes().getStrokes().at(1);
    studio->eraserRendertexture();
    ASSERT_EQ(studio->getStrokes().getStrokes().size(), 2u);
    EXPECT_EQ(studio->getStrokes().getStrokes().back(), second);
    // Two strokes are left for three calls. With the undo above that makes four events, although
    // only three of them removed something.
    studio->eraserRendertexture();
    studio->eraserRendertexture();
    studio->eraserRendertexture();  // nothing left: event and click only
    EXPECT_TRUE(studio->getStrokes().getStrokes().empty());
    EXPECT_EQ(count("analytics", "snapshot_eraser_rendertexture_click"), 4);
}

TEST_F(SnapshotTeethTest, StickersAreSelectedByTagEditedWithinTheirLimitsAndRemoved) {
    start();
    studio->showPopupSticker();
    // The same picture three times: stickers are told apart by tag, which equals their index in
    // the list, and not by name.
    for (int k = 0; k < 3; ++k) studio->sticker("sticker1");
    // A reference to the live list, so the size checks after the removals below see the current
    // state.
    const auto& stickers = studio->getStickers().getStickers();
    ASSERT_EQ(stickers.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(stickers.at(k)->getTag(), static_cast<int>(k));
        // New stickers land within 150 units of (375, 667), the centre of the 750 x 1334 screen.
        EXPECT_LE(std::abs(stickers.at(k)->getPositionX() - 375), 150);
        EXPECT_LE(std::abs(stickers.at(k)->getPositionY() - 667), 150);
    }
    // A new sticker starts invisible and fades in to 200, not to a full 255, in about half a
    // second.
    EXPECT_EQ(stickers.at(2)->getOpacity(), 0);
    runSeconds(0.52f);
    EXPECT_NEAR(stickers.at(2)->getOpacity(), 200, 2);

    // A drag picks the sticker under the finger and selects it.
    Sprite* first = stickers.at(0);
    // A copy, so it still holds the starting point after the sticker has moved.
    const Vec2 from = first->getPosition();
    down(from);
    moveTo(from + Vec2(20, 0));
    EXPECT_EQ(studio->getStickers().getIndex(), 0);
    // The finger is still down here, which is what makes the refusal happen; after the lift below
    // the same call could succeed.
    studio->startPaint();  // refused while a sticker is held
    EXPECT_FALSE(studio->isPaint());
    up(from + Vec2(20, 0));
    EXPECT_NEAR(first->getPositionX(), from.x + 20, 0.01);

    // Thirty steps are more than needed to reach either end. The accepted ranges, above 2.0 up to
    // 2.1 and below 0.5 down to 0.4, let the last step pass the threshold by at most a tenth; the
    // 1e-4 absorbs float rounding.
    for (int k = 0; k < 30; ++k) studio->addScaleSticker();
    EXPECT_GT(first->getScale(), 2.0f);
    EXPECT_LE(first->getScale(), 2.1f + 1e-4f);
    for (int k = 0; k < 30; ++k) studio->reduceScaleSticker();
    EXPECT_LT(first->getScale(), 0.5f);
    EXPECT_GE(first->getScale(), 0.4f - 1e-4f);
    // One turn to the left is -10 degrees.
    studio->rotateLeftSticker();
    EXPECT_FLOAT_EQ(first->getRotation(), -10);

    // Removing the middle one: the third becomes tag 1 and is selected.
    Sprite* third = stickers.at(2);
    // A press and lift without a move is enough to select; the edit actions then work on that
    // sticker.
    down(stickers.at(1)->getPosition());
    up(stickers.at(1)->getPosition());
    // Tags are closed up after a removal to stay equal to the list index, so the third sticker
    // goes from tag 2 to 1.
    studio->removeSticker();
    ASSERT_EQ(stickers.size(), 2u);
    EXPECT_EQ(third->getTag(), 1);
    EXPECT_EQ(studio->getStickers().getIndex(), 1);
    // The selection moves on to a remaining sticker after each removal, so two more calls empty
    // the list. Index -1 then means that nothing is selected.
    studio->removeSticker();
    studio->removeSticker();
    EXPECT_EQ(studio->getStickers().getIndex(), -1);
    studio->addScaleSticker();  // inert
    EXPECT_TRUE(stickers.empty());
}

TEST_F(SnapshotTeethTest, AccessoriesSitByTheTableAroundTheMouth) {
    // Set before start, and different from 1, so that offsets that scale can be told from those
    // that do not.
    Lib::scale_of_sprite = 0.5f;
    start();
    const Vec2 mouth = studio->getFace().getMouth()->getPosition();
    for (const AccessoryPlace& place : LIST_ACCESSORY_PLACE) {
        // Turns the table name into a method: "item13" gives "13", so n is 13 and the entry used
        // is kItems[12].
        const int n = std::stoi(place.name.substr(4));
        // Pointers to members in number order. The position is the number less one, so an entry
        // may not be moved or left out.
        static void (SnapshotTeeth::*const kItems[])() = {
            &SnapshotTeeth::item1,  &SnapshotTeeth::item2,  &SnapshotTeeth::item3,  &SnapshotTeeth::item4,
            &SnapshotTeeth::item5,  &SnapshotTeeth::item6,  &SnapshotTeeth::item7,  &SnapshotTeeth::item8,
            &SnapshotTeeth::item9,  &SnapshotTeeth::item10, &SnapshotTeeth::item11, &SnapshotTeeth::item12,
            &SnapshotTeeth::item13, &SnapshotTeeth::item14, &SnapshotTeeth::item15, &SnapshotTeeth::item16,
            &SnapshotTeeth::item17, &SnapshotTeeth::item18, &SnapshotTeeth::item19, &SnapshotTeeth::item20,
            &SnapshotTeeth::item21};
        (studio->*kItems[n - 1])();
        // Glasses and hats use separate sprites, so putting on one kind leaves the other in place.
        Sprite* worn = place.glasses ? studio->getItemGlass() : studio->getItemHat();
        EXPECT_EQ(worn->getResourceName(), "images/itemforchar/big/" + place.name + ".png");
        // Three rules for x: an offset from the mouth times the scale, an offset from the centre
        // 375 in plain pixels, or the centre itself. With scale 0.5, an offset of 40 moves the
        // first by 20 and the second by 40. The y offset is scaled in all three cases.
        const float x = place.x_rule == AccessoryPlace::X::FromMouth ? mouth.x + place.dx * 0.5f
                        : place.x_rule == AccessoryPlace::X::CentrePixels ? 375 + place.dx
                                                                          : 375;
        EXPECT_NEAR(worn->getPositionX(), x, 0.01) << place.name;
        EXPECT_NEAR(worn->getPositionY(), mouth.y + place.dy * 0.5f, 0.01) << place.name;
    }
    EXPECT_NEAR(studio->getItemHat()->getPositionX(), 375, 0.01);  // item20, a hat, came last
    EXPECT_EQ(studio->getItemGlass()->getLocalZOrder(), 329);       // after item21
    // item21 left the glasses at depth 329. Another pair must bring the usual depth back, or the
    // special one would stick.
    studio->item1();
    EXPECT_EQ(studio->getItemGlass()->getLocalZOrder(), SnapshotTeeth::kGlassesZ);
    studio->item13();
    EXPECT_NEAR(studio->getItemHat()->getPositionX(), 345, 0.01);  // 30 screen pixels at any scale

    // Taking the hat off fades the sprite out and keeps the node, so the next hat has to restore
    // its opacity to 255.
    studio->removeItemHat();
    runSeconds(1.05f);
    EXPECT_EQ(studio->getItemHat()->getOpacity(), 0);
    studio->item2();
    EXPECT_EQ(studio->getItemHat()->getOpacity(), 255);
    // 21 items from the table, then item1, item13 and item2, and the removal of the hat: 21 + 3 +
    // 1 = 25.
    EXPECT_EQ(count("analytics", "SnapshotTeeth_close_popup_item_for_char_click"), 25);
}

TEST_F(SnapshotTeethTest, TheCameraSavesThePhotoAndTheSaveClosesOnlyWhenTheAlbumCopyWasAsked) {
    // Not waiting for readiness here, since the sparkles must be seen at their first place before
    // any step has passed.
    start(false);
    // The sparkles circle the camera, a quarter second a step.
    const Vec2 camera = studio->getButtonCamera()->getPosition();
    const float g = studio->getButtonCamera()->getScale();
    // The offsets are in the button's own picture units, so they are multiplied by its scale.
    EXPECT_LT(studio->getCameraSparkles()->getPosition().distance(camera + Vec2(-125, 85) * g), 0.01f);
    runSeconds(0.25f);
    EXPECT_LT(studio->getCameraSparkles()->getPosition().distance(camera + Vec2(-14, 96) * g), 5.0f);  // within a frame
    // Half a second has now passed, so the call below still falls in the covered second.
    runSeconds(0.25f);
    studio->snapShot();  // the first second: logged, nothing more
    EXPECT_EQ(count("analytics", "snapshot_snapshot_btn_click"), 1);
    EXPECT_FALSE(studio->getSnapshotSprite()->isVisible());
    // 0.25 + 0.25 + 0.6 = 1.1 s, past the first second.
    runSeconds(0.6f);
    studio->snapShot();
    EXPECT_EQ(count("audio", "sounds/snap_shot.mp3"), 1);
    EXPECT_EQ(count("file", R"("op":"write","path":"duzorav.png")"), 1);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->getWritablePath() + "duzorav.png"));
    EXPECT_TRUE(studio->getSnapshotSprite()->isVisible());
    EXPECT_EQ(studio->getSnapshotSprite()->getContentSize(), Size(750, 1334));
    EXPECT_FALSE(studio->getButtonNext()->isVisible());
    EXPECT_EQ(studio->getOpacityBg()->getPosition(), Vec2(375, 667));
    // The count of 2 is the early press and the photo; a press while the photo is open is ignored
    // before it is logged.
    studio->snapShot();  // the popup is open
    EXPECT_EQ(count("analytics", "snapshot_snapshot_btn_click"), 2);

    // A share just before: the save is dropped and the photo stays open.
    studio->shareSnapshot();
    studio->saveSnapShot();
    EXPECT_EQ(count("bridge", "saveToAlbum"), 0);
    EXPECT_TRUE(studio->getSnapshotSprite()->isVisible());
    EXPECT_TRUE(logged("the photo stays open"));
    // The share started a wait of 3 s during which the save is dropped; 3.1 s is just past it.
    runSeconds(3.1f);
    studio->saveSnapShot();
    EXPECT_EQ(count("bridge", R"("method":"saveToAlbum","args":["duzorav.png","MivoDuzorav"])"), 1);
    EXPECT_FALSE(studio->getSnapshotSprite()->isVisible());
    EXPECT_TRUE(studio->getButtonNext()->isVisible());

    // Two quick closes close once, a quarter second later.
    studio->snapShot();
    // The second close comes while the first is still waiting, so it neither logs nor starts
    // another. The photo stays visible until the quarter second is over, and touch is back on
    // afterwards.
    studio->closeSnapshot();
    studio->closeSnapshot();
    EXPECT_EQ(count("analytics", "snapshot_close_snapshot_btn_click"), 1);
    EXPECT_TRUE(studio->getSnapshotSprite()->isVisible());
    runSeconds(0.3f);
    EXPECT_FALSE(studio->getSnapshotSprite()->isVisible());
    EXPECT_TRUE(studio->isEnableTouch());
}

TEST_F(SnapshotTeethTest, APhotoThatWasNotWrittenIsNeitherCopiedNorClosedAsSaved) {
    start(false);
    runSeconds(4.0f);  // past the first second and the album's 3 s
    const std::string path = FileUtils::getInstance()->getWritablePath() + "duzorav.png";
    // The inner folder makes the path a folder that is not empty, which a plain file removal
    // cannot clear away either.
    std::filesystem::create_directories(path + "/inner");  // the file cannot replace a folder
    studio->snapShot();
    ASSERT_TRUE(studio->getSnapshotSprite()->isVisible());
    studio->saveSnapShot();
    // The bridge is not asked for a copy, as there is no new file to copy, and the photo stays
    // open so that the user does not take it for saved.
    EXPECT_EQ(count("bridge", "saveToAlbum"), 0);
    EXPECT_TRUE(studio->getSnapshotSprite()->isVisible());
    EXPECT_TRUE(logged("the photo was not written"));

    std::filesystem::remove_all(path);  // room again: the next photo saves
    // Needed before the next photo, because snapShot does nothing while one is open. No time
    // passes between the two saves, so the refused one has not started the album's 3 s wait.
    studio->actionCloseSnapShot();
    studio->snapShot();
    studio->saveSnapShot();
    EXPECT_EQ(count("bridge", "saveToAlbum"), 1);
    EXPECT_FALSE(studio->getSnapshotSprite()->isVisible());
}

TEST_F(SnapshotTeethTest, AFailedChallengeGoesStraightToTheAlbumThenTheBoardAndCharacterSelection) {
    // Set before start, as the outcome of the challenge is already decided when the scene is up.
    // The two brush strings differ, and is_done_achivement comes out false.
    Lib::is_achivement = true;
    Lib::kind_of_tool = 0;
    Lib::kind_of_special = 2;
    Lib::string_compare_brush = "brush3";
    Lib::string_for_brush_teeth = "brush1";
    Lib::string_check_name_tool = "BRUSH3";
    Lib::index_of_char = 7;
    start();
    EXPECT_FALSE(Lib::is_done_achivement);
    tapAt(studio->getButtonNext()->getPosition());
    // Going on is delayed by about half a second. Touch is off at this point, though the album is
    // already showing.
    runSeconds(0.55f);
    EXPECT_FALSE(studio->isEnableTouch());
    ASSERT_TRUE(studio->getPopupCollection()->isVisible());
    runSeconds(0.1f);
    // The album opens at the page of the current character, index_of_char 7, a moment after it
    // appears.
    EXPECT_EQ(studio->getPopupCollection()->index_page, 7);
    studio->closePopupCollection();
    EXPECT_TRUE(studio->getPopupAchivement()->isVisible());
    EXPECT_EQ(count("analytics", "SnapshotTeeth_close_popup_colection_click"), 1);
    // The chain runs album, board, character selection: closing each one opens the next, and the
    // last close leaves the studio.
    studio->closePopupAchivement();
    EXPECT_EQ(count("scene", R"("op":"popToRoot")"), 1);
    EXPECT_EQ(count("scene", R"("op":"replace","scene":"ChooseChar","transition":"fadeTiles","duration":1.0)"), 1);
}

TEST_F(SnapshotTeethTest, AnEarnedStampShowsTheCongratulationWithTheGift) {
    start();
    EXPECT_TRUE(Lib::is_done_achivement);
    tapAt(studio->getButtonNext()->getPosition());
    runSeconds(0.55f);
    EXPECT_EQ(count("audio", "sounds/gift.mp3"), 1);
    bool shown = false;
    // The popup is looked for by type among the direct children; a cast that fails counts as
    // false.
    for (Node* child : studio->getChildren()) shown |= dynamic_cast<PopupCongratulation*>(child) != nullptr;
    EXPECT_TRUE(shown);
    // A repeated call must not play the gift sound or open the popup again.
    studio->nextStage();  // a later event finds the studio closed
    EXPECT_EQ(count("audio", "sounds/gift.mp3"), 1);
    // The popup hands over to the album at the patient's page, with the gift.
    for (int k = 0; k < 500 && !studio->getPopupCollection()->isVisible(); ++k) runFrames(1);
    EXPECT_TRUE(studio->getPopupCollection()->isVisible());
    // The depth is now the normal popup one, not the early one it had under the cover.
    EXPECT_EQ(studio->getPopupCollection()->getLocalZOrder(), SnapshotTeeth::kPopupZ);
    for (Node* child : studio->getChildren()) EXPECT_EQ(dynamic_cast<PopupCongratulation*>(child), nullptr);
    EXPECT_NE(studio->getPopupCollection()->gift_box_back, nullptr);
}

// The pencil's video closed unpaid before the accessory's was asked for.
TEST_F(SnapshotTeethTest, APayoutCompletesOnlyThePendingItemOfItsOwnVideo) {
    start();
    // The pending fields are filled by hand in place of two real videos. The order of the take
    // calls matters: the accessory's ticket is the later one, so it is the one the payout belongs
    // to.
    studio->getPopupPencil()->pendingName = "pencil9";
    studio->getPopupPencil()->pendingTicket = VideoTicket::take();
    studio->getPopupItemForChar()->pendingName = "item20";
    studio->getPopupItemForChar()->pendingTicket = VideoTicket::take();
    // The payout arrives as one global flag without saying which item it is for. The next frame
    // uses it up, and the tickets decide: the older request is dropped without opening, the later
    // one opens its item.
    Lib::set_un_lock = true;
    runFrames(1);
    EXPECT_FALSE(Lib::set_un_lock);
    const auto has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_FALSE(has(studio->getPopupPencil()->openNames, "pencil9"));
    EXPECT_TRUE(studio->getPopupPencil()->pendingName.empty());
    EXPECT_TRUE(has(studio->getPopupItemForChar()->openNames, "item20"));
}

}  // namespace
