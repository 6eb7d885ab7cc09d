#pragma once

#include <string>
#include <vector>

#include "base/Random.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "minigames/MiniGameScene.h"
#include "tests/support/StageTest.h"

// The smallest owner of the reward popups: a mini-game that only counts the
// hooks they call.
class OwnerGame : public MiniGameScene {
public:
    ENGINE_CREATE_FUNC(OwnerGame)
    void soundOffBg() override { ++sound_off; }
    void replayGame() override { ++replays; }
    int sound_off = 0;
    int replays = 0;
};

// The stage fixture on the character road, with a clean reward state, the
// button frames of the preloaded sheets, and the win skeleton and sparkles.
class RewardTest : public StageTest {
protected:
    static constexpr float kWinBeginSeconds = 1.2f;

    void SetUp() override {
        StageTest::SetUp();
        Lib::id_scene = SceneId::ChooseChar;
        Lib::is_playing_game = true;
        Lib::index_game = 5;
        Lib::string_language = "en";
        engine::Random::seed(7);
        for (const char* frame : {"back_button.png", "replay_button.png", "prev_toothpaste_button.png",
                                  "next_toothpaste_button.png", "navigator.png", "navigator_active.png"})
            addFrame(frame, 100, 100);
        for (const char* frame :
             {"star_off.png", "star_on.png", "crown_off.png", "crown_on.png", "sock_off.png", "sock_on.png"})
            addFrame(frame, 50, 50);
        writePicture("images/opacity_bg.png", 64, 64);
        writePicture("images/bg_info.png", 700, 1080);
        writePicture("images/score_bg.png", 300, 200);
        writePicture("images/stamp_letter.png", 200, 200);
        const std::string skeleton =
            R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{"win_begin":)" +
            turnFor(kWinBeginSeconds) + R"(,"win_idle":)" + turnFor(2) + "}}";
        resources.write("images/spine/teeth_anim.json", skeleton);
        for (const char* stem : {"particle_win", "particle_achievements", "particle_achievements2"})
            resources.write(std::string("particles/") + stem + ".plist",
                            plistDocument("<dict><key>maxParticles</key><integer>10</integer>"
                                          "<key>duration</key><real>-1</real></dict>"));
    }

    // The owner as the only layer of a scene: run, or pushed over the one
    // running (the unlock road's stack).
    OwnerGame* startOwner(bool pushed = false) {
        OwnerGame* game = OwnerGame::create();
        show(game, pushed);
        return game;
    }

    // A new scene holding the node, run, replacing the running one, or
    // pushed over it; one frame later.
    static engine::Scene* show(engine::Node* node, bool pushed = false) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director* director = engine::Director::getInstance();
        if (pushed) director->pushScene(scene);
        else if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    // Children of `parent` that show the picture or frame `name`.
    static std::vector<engine::Sprite*> spritesShowing(engine::Node* parent, const std::string& name) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getResourceName() == name) found.push_back(sprite);
        }
        return found;
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    int storeWrites() const { return count("store", "\"op\":\"set\""); }

    static std::string turnFor(float seconds) {
        return R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)" + std::to_string(seconds) +
               R"(,"angle":10}]}}})";
    }
};
