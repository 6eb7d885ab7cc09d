/*
 * Tests the in-game menu, the leave-game popup, the screenshot popup and the two notices on a
 * running stage. They act on the scene around them, which is looked up through Lib::id_scene, so
 * several tests change that id or the parent and check that the call is dropped. Lib's flags are
 * set before the scene or popup is built whenever the start state matters. Results are read from
 * trace lines for audio, scenes, files and the bridge, and from the log and the recorded events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/scene/Layer.h"
#include "core/scene/Sprite.h"
#include "frontend/MainMenu.h"
#include "frontend/PopupFailAds.h"
#include "frontend/PopupNetWork.h"
#include "frontend/PopupOutGame.h"
#include "frontend/PopupScreenShot.h"
#include "image/Texture2D.h"
#include "label/Label.h"
#include "minigames/MiniGameScene.h"
#include "platform/FileUtils.h"
#include "tests/support/StageTest.h"
#include "treatment/TreatmentTeeth.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// A mini-game that counts the hooks the leave-game popup calls.
class ProbeGame : public MiniGameScene {
public:
    ENGINE_CREATE_FUNC(ProbeGame)
    void soundOffBg() override { calls.push_back("soundOffBg"); }
    void resumeGame() override { calls.push_back("resumeGame"); }
    void setOutGame() override { calls.push_back("setOutGame"); }
    // Hook names in the order they were called. The overrides do not call the base class, so a
    // hook leaves nothing but its name here.
    std::vector<std::string> calls;
};

}  // namespace

class StagePopupsTest : public StageTest {
protected:
    // A stage scene on stage, built as character selection leaves it.
    TreatmentTeeth* openTreatment() {
        // Written before the scene is created, so the track it plays exists as a file.
        resources.write("sounds/bg_music_2.mp3", "x");
        Scene* scene = TreatmentTeeth::createScene();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        // The scene's own start (its events and track) is not what these tests look at.
        traceLines.clear();
        // createScene returns the enclosing scene; the stage itself is its first child.
        return static_cast<TreatmentTeeth*>(scene->getChildren().at(0));
    }
    template <typename T>
    T* onStage(T* node) {
        stage(node);
        return node;
    }
};

// --- in-game menu ---

TEST_F(StagePopupsTest, MenuReachesItsSceneOnlyWhenTheIdNamesTheParentsClass) {
    TreatmentTeeth* treatment = openTreatment();
    MainMenu* menu = treatment->getParts().getMainMenu();
    menu->volumeOff();
    EXPECT_EQ(count("audio", "\"op\":\"pauseMusic\""), 1);
    // The same menu under something that is not the scene its id names.
    Layer* stranger = Layer::create();
    // Lib::id_scene still names the treatment scene, but this menu's parent is a plain layer, so
    // the id and the parent disagree.
    MainMenu* lost = MainMenu::create();
    stranger->addChild(lost);
    lost->volumeOn();
    lost->showOutGame();
    EXPECT_TRUE(logged("scene id 5: the parent is not that scene, call dropped"));
    EXPECT_EQ(count("audio", "\"op\":\"resumeMusic\""), 0);
    // The setting is stored although the call to the scene was dropped. The default is false, so
    // true can only come from a stored value.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("ENABLE_SOUND_BG", false));
    EXPECT_FALSE(treatment->getParts().getPopupOutGame()->isVisible());
    // An id without a scene drops the call silently.
    Lib::id_scene = SceneId::ChooseBrushTeeth;
    // The earlier message is still in the log and would be mistaken for a new one.
    log.clear();
    menu->volumeOff();
    EXPECT_FALSE(logged("call dropped"));
}

TEST_F(StagePopupsTest, MenuOpensWithItsSoundRowClosedAndSnapsBackWhenClosed) {
    TreatmentTeeth* treatment = openTreatment();
    MainMenu* menu = treatment->getParts().getMainMenu();
    menu->showMenu();
    runSeconds(0.3f);
    EXPECT_EQ(menu->getSoundButton()->getPosition(), menu->getSoundPlace());
    menu->settingSound();
    EXPECT_TRUE(menu->isSoundRowOpen());
    // Three frames are too few for the slide to finish, so closing interrupts it.
    runFrames(3);
    // Closed while the toggles still slide: they are back at once and stay.
    menu->closeMenu();
    // If a slide were still running it would move the buttons again during this time, and the
    // positions below would no longer match the corner.
    runSeconds(0.3f);
    const Vec2 corner = menu->getMenuButton()->getPosition();
    for (Button* item : {menu->getChooseCharButton(), menu->getSoundButton(), menu->getMusicOnButton(),
                         menu->getEffectsOnButton()}) {
        EXPECT_EQ(item->getPosition(), corner);
        EXPECT_EQ(item->getOpacity(), 0);
    }
    EXPECT_FALSE(menu->isOpen());
    menu->showMenu();
    EXPECT_FALSE(menu->isSoundRowOpen());
    // With the row closed, the music toggle waits at the sound button's place, where the row
    // slides out from.
    EXPECT_EQ(menu->getMusicOnButton()->getPosition(), menu->getSoundPlace());
}

TEST_F(StagePopupsTest, MusicOnStartsTheTrackOfASceneThatBeganWithout) {
    // Set before the scene opens, so it begins with no track playing and there is nothing to
    // resume later.
    Lib::enable_sound_bg = false;
    TreatmentTeeth* treatment = openTreatment();
    MainMenu* menu = treatment->getParts().getMainMenu();
    EXPECT_EQ(count("audio", "\"op\":\"playMusic\""), 0);
    menu->volumeOn();
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_2.mp3","loop":true,"volume":1.0)"), 1);
    menu->volumeOff();
    menu->volumeOn();
    // Off and on again must resume the running track. A second playMusic would start it from the
    // beginning.
    EXPECT_EQ(count("audio", "\"op\":\"playMusic\""), 1);
    EXPECT_EQ(count("audio", "\"op\":\"resumeMusic\""), 1);
}

TEST_F(StagePopupsTest, MenuTogglesShowTheSettingsOfTheMomentItIsBuilt) {
    // Both flags have to be set before the menu is created, since that is when the visible toggles
    // are chosen.
    Lib::enable_sound = false;
    Lib::enable_sound_bg = true;
    MainMenu* menu = onStage(MainMenu::create());
    EXPECT_TRUE(menu->getEffectsOffButton()->isVisible());
    EXPECT_FALSE(menu->getEffectsOnButton()->isVisible());
    EXPECT_TRUE(menu->getMusicOnButton()->isVisible());
    EXPECT_FALSE(menu->getMusicOffButton()->isVisible());
    // Music off with effects off: no click.
    menu->volumeOff();
    EXPECT_EQ(count("audio", "click.mp3"), 0);
}

// --- leave-game popup ---

TEST_F(StagePopupsTest, LeavingAMiniGameNotYetWon) {
    Lib::set_out_game = "game";
    Lib::index_game = 5;
    ProbeGame* game = onStage(ProbeGame::create());
    game->outGame();
    // The whole scheduler stands still while the popup asks, not only the game.
    EXPECT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 0);
    PopupOutGame* popup = game->getPopupOutGame();
    popup->cancel();
    EXPECT_FALSE(popup->isVisible());
    // Shown directly and not through the game's outGame, so the time scale that cancel restored is
    // not set to 0 again.
    popup->setVisible(true);
    popup->outGame();
    popup->outGame();
    popup->cancel();
    // resumeGame comes from the first cancel, soundOffBg from the first outGame. The second
    // outGame and the last cancel add nothing, because an answer was already given.
    EXPECT_EQ(game->calls, (std::vector<std::string>{"resumeGame", "soundOffBg"}));
    EXPECT_EQ(events(), std::vector<std::string>{"minigame_HitVirus_lost"});
    EXPECT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1);
    EXPECT_EQ(count("audio", "click.mp3"), 4);
    // The scene change comes with a delay, so time has to run before it can be seen.
    runSeconds(0.6f);
    EXPECT_EQ(sceneChanges().back(), "MenuMiniGame");
    // Two answers still lead to only one scene change.
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 1);
}

TEST_F(StagePopupsTest, LeavingAMiniGameAlreadyWonOnlyRunsItsHook) {
    Lib::set_out_game = "game";
    Lib::is_win_game = true;
    ProbeGame* game = onStage(ProbeGame::create());
    // initMiniGame clears the flag; the game sets it again when it wins.
    Lib::is_win_game = true;
    game->outGame();
    game->getPopupOutGame()->outGame();
    runSeconds(0.6f);
    // A game already won leaves through its own setOutGame: no lost event is sent and the popup
    // changes no scene.
    EXPECT_EQ(game->calls, std::vector<std::string>{"setOutGame"});
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 0);
}

TEST_F(StagePopupsTest, OutGameAnswersOtherThanCharAndGameSpendThePopup) {
    // Close to "char", but neither of the two values that lead somewhere, so a comparison by
    // prefix would fail here.
    Lib::set_out_game = "chars";
    PopupOutGame* popup = onStage(PopupOutGame::create());
    popup->outGame();
    // Twice the time the mini-game test waits for its scene change, so a delayed change would have
    // shown by now.
    runSeconds(1.2f);
    EXPECT_FALSE(popup->isAnswerReady());
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 0);
    EXPECT_EQ(PopupOutGame::lostEventForGame(7), "minigame_BridgeVirut_lost");
    // 0 and 9 lie just outside the games that have a lost event and give an empty name.
    EXPECT_EQ(PopupOutGame::lostEventForGame(0), "");
    EXPECT_EQ(PopupOutGame::lostEventForGame(9), "");
}

TEST_F(StagePopupsTest, RefreshedEnglishAnswersSitAboveTheButtonCentres) {
    resources.write("language/en.json", R"({"YES":"YES","NO":"NO","OUTGAME":"Leave?"})");
    PopupOutGame* popup = onStage(PopupOutGame::create());
    const float buttonY = popup->getYesButton()->getPositionY();
    EXPECT_EQ(popup->getYesLabel()->getPositionY(), buttonY);
    // The lift of 7 comes only with this call; a newly created popup has its labels level with the
    // buttons.
    popup->changeLabel();
    EXPECT_FLOAT_EQ(popup->getYesLabel()->getPositionY(), buttonY + 7);
    EXPECT_FLOAT_EQ(popup->getNoLabel()->getPositionY(), buttonY + 7);
    // Only the font path changes, the texts stay English, so the lift depends on the font. The
    // label returns to exactly buttonY, which shows that the height is worked out from the button
    // and not added to the label's last position.
    Lib::string_for_font_language = "fonts/font_jp.fnt";
    popup->changeLabel();
    EXPECT_EQ(popup->getNoLabel()->getPositionY(), buttonY);
}

// --- screenshot popup and notices ---

TEST_F(StagePopupsTest, EachCaptureShowsAndWritesItsOwnPicture) {
    writePicture("images/bg_treatment_teeth.jpg", 8, 8);
    TreatmentTeeth* treatment = openTreatment();
    PopupScreenShot* popup = treatment->getParts().getPopupScreenShot();
    // Well past the manager's 3 s between album copies, whatever ran before
    // (its clock adds 0.2 s steps, so exactly 3 s may sum to just below 3).
    runSeconds(3.5f);
    treatment->screenShot();
    ASSERT_NE(popup->getPreview(), nullptr);
    // Kept to compare with the second capture: a preview still showing the old texture would mean
    // the picture was cached under its unchanged file name.
    Texture2D* first = popup->getPreview()->getTexture();
    const std::string path = FileUtils::getInstance()->getWritablePath() + PopupScreenShot::kPhotoFile;
    EXPECT_EQ(popup->getPhotoPath(), path);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(path));
    EXPECT_FALSE(treatment->getParts().getMainMenu()->isVisible());
    EXPECT_TRUE(popup->isVisible());
    popup->closeSnapshot();
    EXPECT_TRUE(treatment->getParts().getMainMenu()->isVisible());
    treatment->screenShot();
    EXPECT_NE(popup->getPreview()->getTexture(), first);
    int previews = 0;
    // Counts by tag, because a leftover preview from the first capture would sit hidden behind the
    // new one.
    for (Node* child : popup->getChildren()) previews += child->getTag() == PopupScreenShot::kPreviewTag ? 1 : 0;
    EXPECT_EQ(previews, 1);
    // Within 3 s of the first album copy the second is dropped.
    EXPECT_EQ(count("bridge", "saveToAlbum"), 1);
    // Two captures with two writes each. The second photo is written even though its album copy is
    // dropped.
    EXPECT_EQ(count("file", "duzorav.jpg"), 4);
}

TEST_F(StagePopupsTest, APhotoThatWasNotWrittenIsNotCopiedToTheAlbum) {
    writePicture("images/bg_treatment_teeth.jpg", 8, 8);
    TreatmentTeeth* treatment = openTreatment();
    runSeconds(3.5f);
    const std::string path = FileUtils::getInstance()->getWritablePath() + PopupScreenShot::kPhotoFile;
    // The folder is given content as well, so it cannot be replaced the way an empty one might be.
    std::filesystem::create_directories(path + "/inner");  // neither write can replace a folder

    treatment->screenShot();
    EXPECT_EQ(count("bridge", "saveToAlbum"), 0);
    EXPECT_FALSE(log.contains("screen captured--------------Saved"));
    EXPECT_TRUE(log.contains("was not written; no album copy"));
    // A failed write costs the album copy, but the player still sees the popup.
    EXPECT_TRUE(treatment->getParts().getPopupScreenShot()->isVisible());
}

TEST_F(StagePopupsTest, ClosingTheScreenshotWithoutASceneOfItsIdOnlyHides) {
    TreatmentTeeth* treatment = openTreatment();
    treatment->screenShot();
    // The id is changed after the capture, so the screenshot itself still runs in a matching scene
    // and hides the menu.
    Lib::id_scene = SceneId::ChooseBrushTeeth;
    treatment->getParts().getPopupScreenShot()->closeSnapshot();
    EXPECT_FALSE(treatment->getParts().getPopupScreenShot()->isVisible());
    // Showing the menu again is the scene's part. With no scene found for the id the menu stays
    // hidden, while the click event is still recorded.
    EXPECT_FALSE(treatment->getParts().getMainMenu()->isVisible());
    EXPECT_EQ(events(), std::vector<std::string>{"PopupScreenShot_close_btn_click"});
}

TEST_F(StagePopupsTest, NoticesTakeTapsOnlyWhileShown) {
    writePicture("images/opacity_bg.png", 4, 4);
    writePicture("images/ok_bt.png", 200, 90);
    TreatmentTeeth* treatment = openTreatment();
    PopupNetWork* network = treatment->getParts().getPopupNetWork();
    PopupFailAds* failAds = treatment->getParts().getPopupFailAds();
    MainMenu* menu = treatment->getParts().getMainMenu();
    // Hidden notices claim nothing: a tap reaches the scene, which closes the
    // open menu.
    menu->showMenu();
    // The menu closing proves that the tap passed both hidden notices, which lie over the same
    // point.
    tapAt(Vec2(400, 700));
    EXPECT_FALSE(menu->isOpen());
    // A tap anywhere hides the no-network notice and goes no further.
    treatment->showPopupNetWork();
    menu->showMenu();
    tapAt(Vec2(400, 700));
    EXPECT_FALSE(network->isVisible());
    // The same tap closed the menu a moment ago. That it stays open now shows the notice kept the
    // touch to itself.
    EXPECT_TRUE(menu->isOpen());
    // The no-video notice keeps every tap until its OK button.
    treatment->showPopupFailAds();
    tapAt(Vec2(400, 700));
    EXPECT_TRUE(failAds->isVisible());
    EXPECT_TRUE(menu->isOpen());
    // The button's position is used directly as a window point, which holds only while its parents
    // sit unmoved at the origin.
    tapAt(failAds->getOkButton()->getPosition());
    EXPECT_FALSE(failAds->isVisible());
    // Only the no-video notice records its closing; hiding the no-network notice left no event.
    EXPECT_EQ(events(), std::vector<std::string>{"PopupFailAds_close_btn_click"});
}
