/*
 * Sets up the in-mouth stage as a layer in a scene of its own and leaves most of the work to
 * parts_: the snapshot, sound and leaving hooks are plain forwards. The constructor records the
 * scene id and starts the music before init builds the stage on its background.
 */
#include "treatment/TreatmentInMouth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_in_mouth.png";

}  // namespace

Scene* TreatmentInMouth::createScene() {
    Scene* scene = Scene::create();
    // When create fails, the scene is returned empty rather than null.
    if (TreatmentInMouth* layer = TreatmentInMouth::create()) scene->addChild(layer);
    return scene;
}

TreatmentInMouth::TreatmentInMouth() : parts_("sounds/bg_music_2.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::TreatmentInMouth;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

TreatmentInMouth::~TreatmentInMouth() = default;

bool TreatmentInMouth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::None);
    return true;
}

void TreatmentInMouth::outGame() { parts_.outGame(); }

void TreatmentInMouth::screenShot() { parts_.screenShot(); }

void TreatmentInMouth::closeSnapshot() { parts_.closeSnapshot(); }

void TreatmentInMouth::soundOnBg() { parts_.soundOnBg(); }

void TreatmentInMouth::soundOffBg() { parts_.soundOffBg(); }

