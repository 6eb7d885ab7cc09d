#include "minigames/Crocodile.h"

#include <new>

#include "core/scene/Scene.h"

using namespace engine;

namespace {

const MiniGameStandIn::Row kRow{"Crocodile", 6, "CrocodileMini/bg.png", "sounds/bg_music_crocodile_game.mp3", 0.8f, "Crocodile_scene", "Crocodile_scene", "minigame_Crocodile_start", "minigame_Crocodile_btn_replay", true};

}  // namespace

Scene* Crocodile::createScene() {
    Scene* scene = Scene::create();
    if (Crocodile* layer = Crocodile::create()) scene->addChild(layer);
    return scene;
}

Crocodile* Crocodile::create() {
    auto* layer = new (std::nothrow) Crocodile();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Crocodile::Crocodile() : MiniGameStandIn(kRow) {}

Crocodile::~Crocodile() = default;
