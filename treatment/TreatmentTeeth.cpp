#include "treatment/TreatmentTeeth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_teeth.jpg";

}  // namespace

Scene* TreatmentTeeth::createScene() {
    Scene* scene = Scene::create();
    if (TreatmentTeeth* layer = TreatmentTeeth::create()) scene->addChild(layer);
    return scene;
}

TreatmentTeeth::TreatmentTeeth() : parts_("sounds/bg_music_2.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::TreatmentTeeth;
    Lib::index_stage = 1;
    Lib::check_clear_vector_stage_game = false;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

TreatmentTeeth::~TreatmentTeeth() = default;

bool TreatmentTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::Both);
    return true;
}

void TreatmentTeeth::outGame() { parts_.outGame(); }

void TreatmentTeeth::screenShot() { parts_.screenShot(); }

void TreatmentTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void TreatmentTeeth::soundOnBg() { parts_.soundOnBg(); }

void TreatmentTeeth::soundOffBg() { parts_.soundOffBg(); }

void TreatmentTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void TreatmentTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }

