/*
 * Plays the part of a whole game from one Row of data: background, music, analytics names and quit
 * button. create builds the layer and runs init, which puts the shared MiniGameScene parts first
 * and starts the music last. Quitting then leads through the inherited popup to resumeGame or
 * setOutGame, and a replay builds a fresh scene from the same row.
 */
#include "minigames/MiniGameStandIn.h"

#include <new>

#include "base/Create.h"
#include "core/director/Director.h"
#include "core/director/TransitionFade.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "frontend/PopupOutGame.h"
#include "frontend/WindowBackground.h"
#include "minigames/MenuMiniGame.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kBackButton = "back_button.png";
const float kTransitionSeconds = 0.5f;
const int kContentZ = 10;

}  // namespace

Scene* MiniGameStandIn::createScene(const Row& row) {
    Scene* scene = Scene::create();
    // If the layer fails to build, the caller still gets a scene, but an empty one.
    if (MiniGameStandIn* layer = MiniGameStandIn::create(row)) scene->addChild(layer);
    return scene;
}

MiniGameStandIn* MiniGameStandIn::create(const Row& row) {
    return finishCreate(new (std::nothrow) MiniGameStandIn(row), [&](MiniGameStandIn* layer) {
        return layer->init();
    });
}

MiniGameStandIn::~MiniGameStandIn() = default;

bool MiniGameStandIn::init() {
    Device::setKeepScreenOn(true);
    Lib::clearCacheFirst();
    if (!MiniGameScene::init()) return false;
    // win and gameOver choose their analytics events by this index, so it must be set before the
    // game can end.
    Lib::index_game = row_.index_game;
    addBackground();
    if (row_.has_quit_button) addQuitButton();
    MivoManager* manager = MivoManager::getInstance();
    manager->setCurrentScreen(row_.screen, row_.screen_class);
    manager->setLogEvent(row_.start_event, "", "");
    // init runs after construction is complete, so a subclass's own soundBg is the one called.
    soundBg();
    return true;
}

void MiniGameStandIn::addBackground() {
    WindowBackground::addTo(this, row_.background);
}

void MiniGameStandIn::addQuitButton() {
    const float s = Lib::scale_of_sprite;
    quit_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    quit_button_->setScale(s);
    const Size size = quit_button_->getNormalTextureSize();
    // Half the button plus a margin, all scaled, measured from the left and top edges. With s 0.5,
    // a 100 by 80 button, window height 1000, ads 50 and top margin 30, the position is (35, 895).
    quit_button_->setPosition(Vec2((size.width / 2 + 20) * s,
                                   Lib::window_object.height - (size.height / 2 + 10) * s - Lib::ads_height -
                                       Lib::margin_top));
    quit_button_->addClickEventListener([this](Ref*) { outGame(); });
    addChild(quit_button_, kContentZ);
}

void MiniGameStandIn::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(row_.music, true, row_.volume);
}

void MiniGameStandIn::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

Scene* MiniGameStandIn::newScene() const { return createScene(row_); }

void MiniGameStandIn::replayGame() {
    // The music must stop first: newScene runs the new game's init, which starts its music, and a
    // later stop would silence that.
    soundOffBg();
    MivoManager::getInstance()->setLogEvent(row_.replay_event, "", "");
    Director::getInstance()->replaceScene(TransitionFade::create(kTransitionSeconds, newScene()));
}

void MiniGameStandIn::resumeGame() {
    if (out_game_popup_) out_game_popup_->setVisible(false);
    Director::getInstance()->getScheduler()->setTimeScale(1);
}

void MiniGameStandIn::setOutGame() {
    soundOffBg();
    // The leave-game popup froze time; the fade needs it running to finish.
    Director::getInstance()->getScheduler()->setTimeScale(1);
    Director::getInstance()->replaceScene(TransitionFade::create(kTransitionSeconds, MenuMiniGame::createScene()));
}
