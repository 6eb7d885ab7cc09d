#include "studio/PaintTeeth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_teeth.jpg";

// The track follows the stage kind of the run that led here.
std::string trackForStage(int stage) {
    static const char* const kTracks[] = {"sounds/bg_music_1.mp3", "sounds/bg_music_2.mp3", "sounds/bg_music_3.mp3"};
    return stage >= 0 && stage <= 2 ? kTracks[stage] : kTracks[0];
}

}  // namespace

Scene* PaintTeeth::createScene() {
    Scene* scene = Scene::create();
    if (PaintTeeth* layer = PaintTeeth::create()) scene->addChild(layer);
    return scene;
}

PaintTeeth::PaintTeeth() : parts_(trackForStage(Lib::index_stage)) {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::PaintTeeth;
    Lib::check_enable_sound_bg = false;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

PaintTeeth::~PaintTeeth() = default;

bool PaintTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::Both);
    return true;
}

void PaintTeeth::outGame() { parts_.outGame(); }

void PaintTeeth::screenShot() { parts_.screenShot(); }

void PaintTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void PaintTeeth::soundOnBg() { parts_.soundOnBg(); }

void PaintTeeth::soundOffBg() { parts_.soundOffBg(); }

void PaintTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void PaintTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }

