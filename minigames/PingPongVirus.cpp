#include "minigames/PingPongVirus.h"

#include <new>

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
    auto* layer = new (std::nothrow) PingPongVirus();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

PingPongVirus::PingPongVirus() : MiniGameStandIn(kRow) {}

PingPongVirus::~PingPongVirus() = default;
