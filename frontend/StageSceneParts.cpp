/*
 * Builds the menu, popups and notices of a stage scene, then shows, hides and captures through the
 * pointers it kept. The z-orders are read while building, so they must be set before. Music runs
 * beside this: music_started_ records whether the track has been started, and decides between
 * resuming and playing from the beginning.
 */
#include "frontend/StageSceneParts.h"

#include <utility>

#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Node.h"
#include "frontend/MainMenu.h"
#include "frontend/PopupFailAds.h"
#include "frontend/PopupNetWork.h"
#include "frontend/PopupOutGame.h"
#include "frontend/PopupScreenShot.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/WindowBackground.h"

using namespace engine;

StageSceneParts::StageSceneParts(std::string track) : track_(std::move(track)) {}

void StageSceneParts::setZOrders(int menu, int popups, int notices) {
    menu_z_ = menu;
    popup_z_ = popups;
    notice_z_ = notices;
}

void StageSceneParts::startMusic(float volume) {
    AudioManager2* audio = AudioManager2::getInstance();
    audio->stopBackgroundMusic();
    // The previous music is already stopped at this point, so a scene without a track, or with
    // music off, opens in silence.
    if (!Lib::enable_sound_bg || track_.empty()) return;
    music_started_ = true;
    audio->playBackgroundMusic(track_, true, volume);
}

void StageSceneParts::stopMusic() {
    AudioManager2::getInstance()->stopBackgroundMusic();
    music_started_ = false;
}

void StageSceneParts::buildOnBackground(Node* scene, const std::string& background, Notices notices) {
    WindowBackground::addTo(scene, background);
    build(scene, notices);
}

void StageSceneParts::build(Node* scene, Notices notices) {
    menu_ = MainMenu::create();
    scene->addChild(menu_, menu_z_);
    out_game_ = PopupOutGame::create();
    out_game_->setVisible(false);
    scene->addChild(out_game_, popup_z_);
    screen_shot_ = PopupScreenShot::create();
    screen_shot_->setVisible(false);
    scene->addChild(screen_shot_, popup_z_);
    if (notices == Notices::Both) {
        net_work_ = PopupNetWork::create();
        net_work_->setVisible(false);
        scene->addChild(net_work_, notice_z_);
        fail_ads_ = PopupFailAds::create();
        fail_ads_->setVisible(false);
        scene->addChild(fail_ads_, notice_z_);
    }
    closeMenuOnTouch(scene);
}

void StageSceneParts::closeMenuOnTouch(Node* scene) {
    auto* listener = EventListenerTouchOneByOne::create();
    MainMenu* menu = menu_;
    listener->onTouchBegan = [menu](Touch*, Event*) {
        if (menu->isOpen()) menu->closeMenu();
        // Returning false leaves the touch unclaimed, so closing the menu does not keep it from
        // other listeners.
        return false;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
}

void StageSceneParts::outGame() {
    if (!out_game_) return;
    out_game_->setVisible(true);
    out_game_->changeLabel();
}

void StageSceneParts::screenShot() {
    // Call after build(), which sets both pointers. The menu is hidden before the capture and the
    // popup shown after it, so that neither is showing when the capture of the scene is asked for.
    menu_->setVisible(false);
    screen_shot_->actionSnapshot();
    screen_shot_->setVisible(true);
}

void StageSceneParts::closeSnapshot() { menu_->setVisible(true); }

void StageSceneParts::soundOnBg() {
    // A scene opened with music off has never started its track, so there is nothing to resume and
    // the track is played from the start, at volume 1.0 and not at kTrackVolume.
    if (music_started_) {
        AudioManager2::getInstance()->resumeBackgroundMusic();
        return;
    }
    AudioManager2::getInstance()->playBackgroundMusic(track_, true, 1.0f);
    music_started_ = true;
}

void StageSceneParts::soundOffBg() { AudioManager2::getInstance()->pauseBackgroundMusic(); }

void StageSceneParts::showPopupNetWork() {
    if (net_work_) net_work_->setVisible(true);
}

void StageSceneParts::showPopupFailAds() {
    if (fail_ads_) fail_ads_->setVisible(true);
}
