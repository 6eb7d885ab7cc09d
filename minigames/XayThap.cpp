#include "minigames/XayThap.h"

#include <new>

#include "core/scene/Scene.h"

using namespace engine;

namespace {

const MiniGameStandIn::Row kRow{"XayThap", 4, "Flap/bg_4.png", "sounds/bg_music_xay_thap.mp3", 1.0f, "XayThap_scene", "XayThap_scene", "minigame_XayThap_start", "minigame_XayThap_btn_replay", true};

}  // namespace

Scene* XayThap::createScene() {
    Scene* scene = Scene::create();
    if (XayThap* layer = XayThap::create()) scene->addChild(layer);
    return scene;
}

XayThap* XayThap::create() {
    auto* layer = new (std::nothrow) XayThap();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

XayThap::XayThap() : MiniGameStandIn(kRow) {}

XayThap::~XayThap() = default;
