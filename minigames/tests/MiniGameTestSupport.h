#pragma once

#include <string>
#include <vector>

#include "core/scene/Node.h"
#include "minigames/MiniGameScene.h"
#include "tests/support/StageTest.h"

// A mini-game that only records the hooks its popups call.
class ProbeMiniGame : public MiniGameScene {
public:
    ENGINE_CREATE_FUNC(ProbeMiniGame)
    void soundOffBg() override { calls.push_back("soundOffBg"); }
    void replayGame() override { calls.push_back("replayGame"); }
    void resumeGame() override { calls.push_back("resumeGame"); }
    void setOutGame() override { calls.push_back("setOutGame"); }
    std::vector<std::string> calls;
};

// The stage fixture on the character road (opened from character selection,
// as the mini-game menu leaves it), with the run's outcome flags raised so
// that a game's build has something to clear.
class MiniGameTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterCharacterRoad();
        Lib::index_game = 5;
        Lib::is_win_game = true;
        Lib::check_done_game = true;
        Lib::is_done_achivement = true;
        Lib::unlock_tool = true;
        Lib::check_clear_vector_stage_game = true;
        Lib::string_language = "en";
    }

    static void enterCharacterRoad() {
        Lib::id_scene = SceneId::ChooseChar;
        Lib::is_playing_game = true;
        Lib::set_out_game = "game";
    }
    static void enterUnlockRoad() {
        Lib::id_scene = SceneId::TreatmentTeeth;
        Lib::is_playing_game = false;
        Lib::set_out_game = "game";
    }

    // A probe game as the only layer of the running scene (replacing the
    // one running before).
    ProbeMiniGame* startProbe() {
        ProbeMiniGame* game = ProbeMiniGame::create();
        show(game);
        return game;
    }
    static void show(engine::Node* layer) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        runFrames(1);
    }

    // Pictures of the mini-game menu and the result popups, and the button
    // frames of the preloaded sheets, so buttons take taps.
    void writeMenuPictures() const {
        for (const char* stem : {"catch_virus", "memory", "flapy", "build_house", "hit_virus", "crocodile",
                                 "bridge_virus", "pingpong_virus"})
            writePicture(std::string("images/") + stem + "_game.png", 300, 300);
        writePicture("images/cloud_white.png", 260, 140);
        writePicture("images/score_bg.png", 300, 200);
        writePicture("images/opacity_bg.png", 64, 64);
        for (const char* frame : {"back_button.png", "replay_button.png"}) addFrame(frame, 100, 100);
    }

    static float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }
    static std::string runningLayerClass() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return "";
        return scene->getChildren().at(0)->getClassName();
    }
};
