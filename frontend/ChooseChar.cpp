#include "frontend/ChooseChar.h"

#include <new>

#include "core/scene/Scene.h"
#include "particles/ParticleSystemQuad.h"
#include "services/Lib.h"

using namespace engine;

Scene* ChooseChar::createScene() {
    Scene* scene = Scene::create();
    if (ChooseChar* layer = ChooseChar::create()) scene->addChild(layer);
    return scene;
}

ChooseChar* ChooseChar::create() {
    auto* layer = new (std::nothrow) ChooseChar();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ChooseChar::ChooseChar() { Lib::id_scene = 1; }

ChooseChar::~ChooseChar() = default;

bool ChooseChar::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    return true;
}

void ChooseChar::onAdmobInterstitialEvent(EventCustom* event) { AdsScene::onAdmobInterstitialEvent(event); }
