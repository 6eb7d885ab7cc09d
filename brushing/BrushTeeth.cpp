#include "brushing/BrushTeeth.h"

#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_brush_teeth.png";

}  // namespace

Scene* BrushTeeth::createScene() {
    Scene* scene = Scene::create();
    if (BrushTeeth* layer = BrushTeeth::create()) scene->addChild(layer);
    return scene;
}

BrushTeeth::BrushTeeth() : parts_("sounds/bg_music_1.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::BrushTeeth;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

BrushTeeth::~BrushTeeth() = default;

bool BrushTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::None);
    return true;
}

void BrushTeeth::outGame() { parts_.outGame(); }

void BrushTeeth::screenShot() { parts_.screenShot(); }

void BrushTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void BrushTeeth::soundOnBg() { parts_.soundOnBg(); }

void BrushTeeth::soundOffBg() { parts_.soundOffBg(); }

