#include "brushing/ChooseToothpaste.h"

#include "core/scene/Scene.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "stage/StageSceneEntry.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_choose_toothpaste.png";

}  // namespace

Scene* ChooseToothpaste::createScene() {
    Scene* scene = Scene::create();
    if (ChooseToothpaste* layer = ChooseToothpaste::create()) scene->addChild(layer);
    return scene;
}

ChooseToothpaste::ChooseToothpaste() {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::ChooseToothpaste, parts_);
}

ChooseToothpaste::~ChooseToothpaste() = default;

bool ChooseToothpaste::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    parts_.buildOnBackground(this, kBackground, StageSceneParts::Notices::Both);
    return true;
}

void ChooseToothpaste::outGame() { parts_.outGame(); }

void ChooseToothpaste::screenShot() { parts_.screenShot(); }

void ChooseToothpaste::closeSnapshot() { parts_.closeSnapshot(); }

void ChooseToothpaste::soundOnBg() { parts_.soundOnBg(); }

void ChooseToothpaste::soundOffBg() { parts_.soundOffBg(); }

void ChooseToothpaste::showPopupNetWork() { parts_.showPopupNetWork(); }

void ChooseToothpaste::showPopupFailAds() { parts_.showPopupFailAds(); }

