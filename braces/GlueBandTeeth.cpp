#include "braces/GlueBandTeeth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_teeth.jpg";

}  // namespace

Scene* GlueBandTeeth::createScene() {
    Scene* scene = Scene::create();
    if (GlueBandTeeth* layer = GlueBandTeeth::create()) scene->addChild(layer);
    return scene;
}

GlueBandTeeth::GlueBandTeeth() : parts_("sounds/bg_music_3.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::GlueBandTeeth;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

GlueBandTeeth::~GlueBandTeeth() = default;

bool GlueBandTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::Both);
    return true;
}

void GlueBandTeeth::outGame() { parts_.outGame(); }

void GlueBandTeeth::screenShot() { parts_.screenShot(); }

void GlueBandTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void GlueBandTeeth::soundOnBg() { parts_.soundOnBg(); }

void GlueBandTeeth::soundOffBg() { parts_.soundOffBg(); }

void GlueBandTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void GlueBandTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }

