#include "minigames/CatchVirut.h"

#include <new>

#include "base/Log.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "frontend/PopupOutGame.h"
#include "frontend/WindowBackground.h"
#include "image/TextureCache.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kBackground = "CatchVirus/bg.png";
const char* const kBackButton = "back_button.png";
const char* const kMusic = "sounds/bg_music_catch_virus.mp3";
const char* const kPullComplete = "pullcomplete";

}  // namespace

Scene* CatchVirut::createScene() {
    Scene* scene = Scene::create();
    if (CatchVirut* layer = CatchVirut::create()) scene->addChild(layer);
    return scene;
}

CatchVirut* CatchVirut::create() {
    auto* layer = new (std::nothrow) CatchVirut();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CatchVirut::~CatchVirut() = default;

bool CatchVirut::init() {
    if (!MiniGameScene::init()) return false;
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    WindowBackground::addTo(this, kBackground);

    Button* back = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back->setScale(s);
    const Size size = back->getNormalTextureSize();
    back->setPosition(Vec2((size.width / 2 + 20) * s, window.height - (size.height / 2 + 10) * s - Lib::ads_height));
    back->addClickEventListener([this](Ref*) { outGame(); });
    addChild(back, 10);
    soundBg();
    return true;
}

void CatchVirut::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 1.0f);
}

void CatchVirut::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void CatchVirut::resumeGame() {
    out_game_popup_->setVisible(false);
    Director::getInstance()->getScheduler()->setTimeScale(1);
}

void CatchVirut::setOutGame() {
    removeTexture();
    Director::getInstance()->getScheduler()->setTimeScale(1);
    log("CatchVirut: the game is already won; nothing more to end yet");
}

void CatchVirut::removeTexture() {
    stopAllActions();
    getEventDispatcher()->removeCustomEventListeners(kPullComplete);
    TextureCache::getInstance()->removeUnusedTextures();
}
