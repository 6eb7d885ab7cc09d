#include "minigames/FlaplyVirut.h"

#include <new>

#include "core/scene/Scene.h"

using namespace engine;

namespace {

const MiniGameStandIn::Row kRow{"FlaplyVirut", 3, "Flap/bg1.png", "sounds/bg_music_flapy.mp3", 0.8f, "FlaplyVirut_scene", "FlaplyVirut_scenes", "minigame_FlaplyVirut_start", "minigame_FlaplyVirut_btn_replay", false};

}  // namespace

Scene* FlaplyVirut::createScene() {
    Scene* scene = Scene::create();
    if (FlaplyVirut* layer = FlaplyVirut::create()) scene->addChild(layer);
    return scene;
}

FlaplyVirut* FlaplyVirut::create() {
    auto* layer = new (std::nothrow) FlaplyVirut();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

FlaplyVirut::FlaplyVirut() : MiniGameStandIn(kRow) {}

FlaplyVirut::~FlaplyVirut() = default;
