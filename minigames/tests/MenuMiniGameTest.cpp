/*
 * Checks the mini-game menu: what opening it does to the music and the shared Lib flags, where its
 * buttons stand and lead, how back leaves it, and how its clouds drift. The menu is opened either
 * as the first scene or pushed over another one, and its effects are read from Lib, the trace
 * lines and the running layer. Creating the menu already reads and changes Lib, so a test has to
 * set the road and flags before it opens the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "core/scene/Sprite.h"
#include "minigames/MenuMiniGame.h"
#include "services/AudioManager2.h"
#include "ui/Button.h"

using namespace engine;

class MenuMiniGameTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        writeMenuPictures();
        // The tests read the trace and not the sound, so a one-byte file is enough.
        resources.write("sounds/bg_music_1.mp3", "x");
        resources.write("sounds/bg_music_menu_mini_game.mp3", "x");
        // Starts away from 0, so a test that finds 0 after opening knows the menu reset it.
        Lib::index_game = 4;
    }

    MenuMiniGame* openMenu() {
        Scene* scene = MenuMiniGame::createScene();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        // The cast is unchecked and relies on createScene adding the menu as the scene's first
        // child.
        return static_cast<MenuMiniGame*>(scene->getChildren().at(0));
    }
    MenuMiniGame* pushMenuOverTreatment() {
        enterUnlockRoad();
        // An empty scene takes the treatment's place, so that going back has something to pop to.
        Scene* below = Scene::create();
        Director::getInstance()->runWithScene(below);
        runFrames(1);
        Scene* scene = MenuMiniGame::createScene();
        Director::getInstance()->pushScene(scene);
        runFrames(1);
        return static_cast<MenuMiniGame*>(scene->getChildren().at(0));
    }
};

TEST_F(MenuMiniGameTest, CharacterRoadStopsTheMusicAndStartsTheMenusOwn) {
    AudioManager2::getInstance()->playBackgroundMusic("sounds/bg_music_1.mp3", true, 1);
    // Set to the opposite of the expected value, so the true below must come from the menu.
    Lib::is_playing_game = false;
    openMenu();
    EXPECT_TRUE(Lib::is_playing_game);
    EXPECT_EQ(Lib::index_game, 0);
    EXPECT_EQ(Lib::set_out_game, "game");
    EXPECT_FALSE(Lib::check_clear_vector_stage_game);
    // The stage music stops before the menu's starts, looped at 0.8.
    std::vector<std::string> audio;
    for (const std::string& line : traceLines)
        if (line.find("\"kind\":\"audio\"") != std::string::npos) audio.push_back(line);
    ASSERT_EQ(audio.size(), 4u);  // play, stop, (the player's own stop), play
    EXPECT_NE(audio[1].find("\"op\":\"stopMusic\""), std::string::npos);
    EXPECT_NE(audio[3].find("bg_music_menu_mini_game.mp3\",\"loop\":true,\"volume\":0.8"), std::string::npos);
    EXPECT_EQ(count("screen", "MenuMiniGameScene"), 1);
}

TEST_F(MenuMiniGameTest, UnlockRoadClearsPlayingAndMusicOffStartsNothing) {
    Lib::is_playing_game = true;
    Lib::enable_sound_bg = false;
    pushMenuOverTreatment();
    EXPECT_FALSE(Lib::is_playing_game);
    EXPECT_EQ(count("audio", "playMusic"), 0);
    // Any other scene id leaves the flag alone.
    Lib::id_scene = SceneId::ChooseBrushTeeth;
    Lib::is_playing_game = true;
    // Creating the layer without a scene is enough, since the flag is decided at creation.
    MenuMiniGame::create();
    EXPECT_TRUE(Lib::is_playing_game);
}

TEST_F(MenuMiniGameTest, ButtonsStandInTwoColumnsOfFourRows) {
    MenuMiniGame* menu = openMenu();
    const float claw = menu->getGameButton(1)->getNormalTextureSize().width;
    const float titleY = 1046;
    for (int index = 1; index <= 8; ++index) {
        Button* button = menu->getGameButton(index);
        // Odd indexes stand left of the middle at 375 and even ones right of it.
        const float side = index % 2 == 1 ? -1.f : 1.f;
        EXPECT_FLOAT_EQ(button->getPositionX(), 375 + side * (claw / 2 + 10)) << index;
        // Integer division makes the row: 1 and 2 give 0, 7 and 8 give 3. Button 5 is in row 2, at
        // 1046 - 184 - 470 = 392.
        EXPECT_FLOAT_EQ(button->getPositionY(), titleY - 184 - 235 * ((index - 1) / 2)) << index;
    }
    // Indexes start at 1; the nearest values outside the range, 0 and 9, must give null.
    EXPECT_EQ(menu->getGameButton(0), nullptr);
    EXPECT_EQ(menu->getGameButton(9), nullptr);
}

TEST_F(MenuMiniGameTest, EveryGameButtonLeadsToItsGame) {
    // In the order of the game indexes, so game 1 is at position 0.
    const std::vector<std::string> classes = {"CatchVirut", "MemoryScene", "FlaplyVirut", "XayThap",
                                              "HitVirus",   "Crocodile",   "BridgeVirus", "PingPongVirus"};
    for (int index = 1; index <= 8; ++index) {
        // Opening a game changes the shared flags, so the road is set again on each pass.
        enterCharacterRoad();
        MenuMiniGame* menu = openMenu();
        // Drops the trace of opening the menu, so the counts below cover the tap alone.
        traceLines.clear();
        tapAt(menu->getGameButton(index)->getPosition());
        EXPECT_EQ(count("audio", "sounds/click.mp3"), 1) << index;
        // Game 8 is entered without a transition, the other seven with a fade.
        const std::string transition = index == 8 ? "\"transition\":\"none\"" : "\"transition\":\"fade\"";
        EXPECT_EQ(count("scene", transition), 1) << index;
        // Long enough for the fade to finish; until then the running layer need not be the game
        // yet.
        runSeconds(0.6f);
        EXPECT_EQ(runningLayerClass(), classes[index - 1]) << index;
        EXPECT_EQ(Lib::index_game, index);
        // Clears the director and the caches, so the next pass opens its menu from a clean start.
        Director::getInstance()->reset();
        clearCaches();
    }
}

TEST_F(MenuMiniGameTest, OnlyTheFirstButtonActs) {
    MenuMiniGame* menu = openMenu();
    menu->goToGame(3);
    // These calls bypass the buttons, so disabling the buttons would not be enough: goToGame and
    // goBack must themselves refuse once a choice is made.
    menu->goToGame(4);
    menu->goBack();
    EXPECT_FALSE(menu->areButtonsEnabled());
    EXPECT_EQ(Lib::index_game, 3);
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 1);
    EXPECT_EQ(count("scene", "\"op\":\"replace\""), 1);
    runSeconds(0.6f);
    EXPECT_EQ(runningLayerClass(), "FlaplyVirut");
}

TEST_F(MenuMiniGameTest, BackOnTheCharacterRoadFadesToCharacterSelection) {
    openMenu()->goBack();
    // Read straight after the call with no frame run, so the trace holds the request and not the
    // finished transition.
    EXPECT_EQ(count("scene", "\"scene\":\"ChooseChar\",\"transition\":\"fadeTiles\",\"duration\":1"), 1);
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 1);
}

TEST_F(MenuMiniGameTest, BackOnTheUnlockRoadPopsToTheTreatmentAtOnce) {
    MenuMiniGame* menu = pushMenuOverTreatment();
    // Both flags are set against the expected result, so goBack has to change them itself.
    Lib::is_playing_game = true;
    Lib::check_enable_sound_bg = false;
    menu->goBack();
    EXPECT_FALSE(Lib::is_playing_game);
    EXPECT_TRUE(Lib::check_enable_sound_bg);
    EXPECT_EQ(count("scene", "\"op\":\"pop\""), 1);
    EXPECT_EQ(count("scene", "fadeTiles"), 0);
}

TEST_F(MenuMiniGameTest, CloudsDriftAFixedStepAndWrapAtTheSameHeight) {
    MenuMiniGame* menu = openMenu();
    Sprite* cloud = menu->getClouds().at(0);
    const float halfWidth = cloud->getContentSize().width / 2;
    const float y = cloud->getPositionY();
    const float x = cloud->getPositionX();
    runFrames(4);
    // A frame moves the cloud 750 / 600 = 1.25 to the left, so four frames make 5.
    EXPECT_NEAR(cloud->getPositionX(), x - 4 * 750.f / 600, 1e-3);
    // One unit before the cloud is wholly past the left edge. The next step of 1.25 carries it
    // over, and it reappears just beyond the right edge; the extra 0.25 is not carried along.
    cloud->setPositionX(-halfWidth + 1);
    runFrames(1);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 750 + halfWidth);
    EXPECT_EQ(cloud->getPositionY(), y);
    // The last cloud rests on the bottom edge.
    Sprite* last = menu->getClouds().at(4);
    EXPECT_FLOAT_EQ(last->getPositionY(), last->getContentSize().height / 2);
}
