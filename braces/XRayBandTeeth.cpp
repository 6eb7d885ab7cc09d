#include "braces/XRayBandTeeth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/xray_background.png";

}  // namespace

Scene* XRayBandTeeth::createScene() {
    Scene* scene = Scene::create();
    if (XRayBandTeeth* layer = XRayBandTeeth::create()) scene->addChild(layer);
    return scene;
}

XRayBandTeeth::XRayBandTeeth() : parts_("sounds/bg_music_3.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::XRayBandTeeth;
    Lib::index_stage = 2;
    Lib::check_clear_vector_stage_game = false;
    Lib::check_done_game = false;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(1.0f);
}

XRayBandTeeth::~XRayBandTeeth() = default;

bool XRayBandTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::None);
    return true;
}

void XRayBandTeeth::outGame() { parts_.outGame(); }

void XRayBandTeeth::screenShot() { parts_.screenShot(); }

void XRayBandTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void XRayBandTeeth::soundOnBg() { parts_.soundOnBg(); }

void XRayBandTeeth::soundOffBg() { parts_.soundOffBg(); }

