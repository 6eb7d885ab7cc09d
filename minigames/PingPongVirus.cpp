#include "minigames/PingPongVirus.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Scene.h"

using namespace engine;

namespace {

const MiniGameStandIn::Row kRow{"PingPongVirus", 8, "images/minigames/PingPongVirus/bg.jpg", "sounds/bg_music_hit_virus.mp3", 0.8f, "PingPongVirus_scene", "PingPongVirus_scene", "minigame_PingPongVirus_start", "minigame_PingPongVirus_btn_replay", true};

}  // namespace

Scene* PingPongVirus::createScene() {
    Scene* scene = Scene::create();
    if (PingPongVirus* layer = PingPongVirus::create()) scene->addChild(layer);
    return scene;
}

PingPongVirus* PingPongVirus::create() {
    return finishCreate(new (std::nothrow) PingPongVirus(), [&](PingPongVirus* layer) { return layer->init(); });
}

PingPongVirus::PingPongVirus() : MiniGameStandIn(kRow) {}

PingPongVirus::~PingPongVirus() = default;
