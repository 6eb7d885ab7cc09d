#include "minigames/BridgeVirus.h"

#include <new>

#include "core/scene/Scene.h"

using namespace engine;

namespace {

const MiniGameStandIn::Row kRow{"BridgeVirus", 7, "images/minigames/BridgeVirus/bg.jpg", "sounds/bg_music_hit_virus.mp3", 0.8f, "BridgeVirus_scene", "BridgeVirus_scenes", "minigame_BridgeVirus_start", "minigame_BridgeVirus_btn_replay", true};

}  // namespace

Scene* BridgeVirus::createScene() {
    Scene* scene = Scene::create();
    if (BridgeVirus* layer = BridgeVirus::create()) scene->addChild(layer);
    return scene;
}

BridgeVirus* BridgeVirus::create() {
    auto* layer = new (std::nothrow) BridgeVirus();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

BridgeVirus::BridgeVirus() : MiniGameStandIn(kRow) {}

BridgeVirus::~BridgeVirus() = default;
