#include "treatment/TreatmentInMouth.h"

#include <new>

#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_in_mouth.png";

}  // namespace

Scene* TreatmentInMouth::createScene() {
    Scene* scene = Scene::create();
    if (TreatmentInMouth* layer = TreatmentInMouth::create()) scene->addChild(layer);
    return scene;
}

TreatmentInMouth* TreatmentInMouth::create() {
    auto* layer = new (std::nothrow) TreatmentInMouth();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TreatmentInMouth::TreatmentInMouth() : parts_("sounds/bg_music_2.mp3") {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = 6;
    audio_manager2 = AudioManager2::getInstance();
    parts_.startMusic(0.8f);
}

TreatmentInMouth::~TreatmentInMouth() = default;

bool TreatmentInMouth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    const Size window = Lib::window_object;
    Sprite* background = Sprite::create(kBackground);
    const Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        background->setScale(window.width / picture.width, window.height / picture.height);
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, 0);
    parts_.build(this, StageSceneParts::Notices::None);
    return true;
}

void TreatmentInMouth::outGame() { parts_.outGame(); }

void TreatmentInMouth::screenShot() { parts_.screenShot(); }

void TreatmentInMouth::closeSnapshot() { parts_.closeSnapshot(); }

void TreatmentInMouth::soundOnBg() { parts_.soundOnBg(); }

void TreatmentInMouth::soundOffBg() { parts_.soundOffBg(); }

