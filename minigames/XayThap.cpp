#include "minigames/XayThap.h"

#include <new>

#include "base/Create.h"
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
    return finishCreate(new (std::nothrow) XayThap(), [&](XayThap* layer) { return layer->init(); });
}

XayThap::XayThap() : MiniGameStandIn(kRow) {}

XayThap::~XayThap() = default;
