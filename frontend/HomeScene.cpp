#include "frontend/HomeScene.h"

#include <new>

#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_home.png";

}  // namespace

Scene* HomeScene::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(HomeScene::create());
    return scene;
}

HomeScene* HomeScene::create() {
    auto* layer = new (std::nothrow) HomeScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HomeScene::init() {
    if (!AdsScene::init()) return false;
    Lib::id_scene = 0;
    initAdsScene();
    const Size window = Director::getInstance()->getVisibleSize();
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(window.width / 2, window.height / 2);
    const Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        background->setScale(window.width / picture.width, window.height / picture.height);
    addChild(background);
    return true;
}
