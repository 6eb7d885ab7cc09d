#pragma once

#include <string>

#include "core/actions/ActionManager.h"
#include "minigames/HitVirus.h"
#include "minigames/VirusHit.h"
#include "spine/SkeletonAnimation.h"
#include "tests/support/StageTest.h"

// The stage fixture plus the hit-the-virus skeletons: a virus of one
// 100 x 100 region centred on its origin, six skins, "die" lasting 0.8 s; a
// gun, beam and impact whose foot bone "tia_duoi" stands 20 above the origin
// and tip bone "tia_tren" 120 above it (rest length 100 at scale 1). The game
// is built on stage with one frame run.
class HitVirusTest : public StageTest {
protected:
    static constexpr float kDieSeconds = 0.8f;

    void SetUp() override {
        StageTest::SetUp();
        addFrame("home_button.png", 100, 100);
        writeSkeletons();
        resources.write("sounds/bg_music_hit_virus.mp3", "x");
        Lib::id_scene = SceneId::ChooseChar;
        Lib::is_playing_game = true;
        Lib::index_game = HitVirus::kGameIndex;
        Lib::set_out_game = "game";  // as the mini-game menu leaves it
    }

    HitVirus* startGame() {
        engine::Scene* scene = HitVirus::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return dynamic_cast<HitVirus*>(scene->getChildren().at(0));
    }

    // Puts pool entry `index` alone on screen at a window point, hittable,
    // with no timed hide, so a tap there kills it.
    static void placeVirus(HitVirus* game, int index, const engine::Vec2& at) {
        for (int i = 0; i < HitVirus::kPoolSize; ++i) {
            game->getVirus(i)->stopAllActions();
            game->getVirus(i)->setVisible(false);
        }
        engine::SkeletonAnimation* virus = game->getVirus(index);
        virus->setPosition(at);
        virus->setRotation(0);
        virus->setVisible(true);
        game->getHitFlag(index)->enableHit();
    }

    // Kills `count` viruses one after another at a point far from the teeth.
    static void killViruses(HitVirus* game, int count) {
        const engine::Vec2 spot(375, 400);
        for (int i = 0; i < count; ++i) {
            placeVirus(game, i % HitVirus::kPoolSize, spot);
            tapAt(spot);
        }
    }

    static int shownViruses(const HitVirus* game) {
        int shown = 0;
        for (int i = 0; i < HitVirus::kPoolSize; ++i)
            if (game->getVirus(i)->isVisible()) ++shown;
        return shown;
    }

private:
    void writeSkeletons() const {
        std::string skins = R"("default":{"body":{"body":{"type":"region","width":100,"height":100}}})";
        for (int i = 1; i <= HitVirus::kSkinCount; ++i)
            skins += ",\"virus" + std::to_string(i) + R"(":{"body":{"body":{"type":"region","width":100,"height":100}}})";
        const std::string virus =
            R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],)"
            R"("skins":{)" + skins + R"(},"animations":{"idle":)" + turn(1.5f) + R"(,"die":)" + turn(kDieSeconds) +
            "}}";
        resources.write("images/spine/virus_anim.json", virus);
        const std::string effect =
            R"({"bones":[{"name":"root"},{"name":"tia_duoi","parent":"root","y":20},)"
            R"({"name":"tia_tren","parent":"root","y":120}],)"
            R"("slots":[{"name":"body","bone":"root","attachment":"body"}],)"
            R"("skins":{"default":{"body":{"body":{"type":"region","width":40,"height":160}}}},)"
            R"("animations":{"idle":)" + turn(1) + R"(,"ban":)" + turn(0.5f) + "}}";
        for (const char* name : {"sung", "ef1", "ef2"})
            resources.write(std::string("images/minigames/HitVirus/") + name + ".json", effect);
    }

    static std::string turn(float seconds) {
        return R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)" + std::to_string(seconds) +
               R"(,"angle":10}]}}})";
    }
};
