#include "braces/FinalBandTeeth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_teeth.jpg";

}  // namespace

Scene* FinalBandTeeth::createScene() {
    Scene* scene = Scene::create();
    if (FinalBandTeeth* layer = FinalBandTeeth::create()) scene->addChild(layer);
    return scene;
}

FinalBandTeeth::FinalBandTeeth() : parts_("sounds/bg_music_3.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::FinalBandTeeth;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

FinalBandTeeth::~FinalBandTeeth() = default;

bool FinalBandTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::Both);
    return true;
}

void FinalBandTeeth::outGame() { parts_.outGame(); }

void FinalBandTeeth::screenShot() { parts_.screenShot(); }

void FinalBandTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void FinalBandTeeth::soundOnBg() { parts_.soundOnBg(); }

void FinalBandTeeth::soundOffBg() { parts_.soundOffBg(); }

void FinalBandTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void FinalBandTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }

