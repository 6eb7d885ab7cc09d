/*
 * Ties a game layer to the ads services while it is on stage. Entering starts the manager's timer,
 * a repeating clock that feeds it and four event listeners; leaving undoes all three. The
 * listeners call virtual hooks, which pause the music on request, resume it after an interstitial
 * or rewarded event, and turn a positive reward payload into unlock flags in Lib.
 */
#include "services/AdsScene.h"

#include "base/Log.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerCustom.h"
#include "data/Constants.h"
#include "services/AudioManager2.h"
#include "services/GameManager.h"
#include "services/Lib.h"
#include "services/MivoAds.h"
#include "services/MivoManager.h"

using namespace engine;

const char* const AdsScene::kAdsClockKey = "adsUpdate";

namespace {

const int kListenerPriority = 1;

}  // namespace

AdsScene::~AdsScene() {
    // A node destroyed without leaving the stage must not leave hooks behind.
    removeListeners();
}

void AdsScene::initAdsScene() {
    // Runs before the guard, so a later call still brings the ads layer back under this scene; the
    // rest runs once per scene.
    MivoAds::getInstance()->moveToParent(this);
    if (is_initialised) return;
    is_initialised = true;
    game_manager = MivoManager::getInstance();
    audio_manager2 = AudioManager2::getInstance();
    game_manager->initFirebase();
    game_manager->setUpIOS();
}

void AdsScene::onEnter() {
    Layer::onEnter();
    MivoManager::getInstance()->startTimer();
    schedule([this](float dt) { adsUpdate(dt); }, kAdsClockInterval, kAdsClockKey);
    addListeners();
}

void AdsScene::onExit() {
    Layer::onExit();
    MivoManager::getInstance()->stopTimer();
    unschedule(kAdsClockKey);
    removeListeners();
}

void AdsScene::update(float /*dt*/) {}

void AdsScene::adsUpdate(float dt) { MivoManager::getInstance()->update(dt); }

EventListenerCustom* AdsScene::listen(const std::string& eventName, void (AdsScene::*hook)(EventCustom*)) {
    // The hook points to a virtual member, so an override in a subclass is reached although
    // addListeners names the AdsScene one. The lambda holds a raw this, so the listener must be
    // removed before the scene dies.
    EventListenerCustom* listener = EventListenerCustom::create(eventName, [this, hook](EventCustom* event) {
        (this->*hook)(event);
    });
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, kListenerPriority);
    return listener;
}

void AdsScene::addListeners() {
    // Without this, a repeated call would overwrite the pointers and leave the old listeners
    // registered.
    removeListeners();
    interstitial_listener_ = listen(EVENT_ADMOB_INTERSTITIAL, &AdsScene::onAdmobInterstitialEvent);
    rewarded_video_listener_ = listen(EVENT_ADMOB_REWARDED_VIDEO, &AdsScene::onAdmobRewardedVideoEvent);
    turn_off_sound_listener_ = listen(EVENT_ADMOB_TURN_OFF_SOUND, &AdsScene::onTurnOffSoundEvent);
    more_game_listener_ = listen(EVENT_MORE_GAME_CLICK, &AdsScene::moreGameEvent);
}

void AdsScene::removeListeners() {
    EventListenerCustom** listeners[] = {&interstitial_listener_, &rewarded_video_listener_,
                                         &turn_off_sound_listener_, &more_game_listener_};
    // Works on the fields' addresses so each can be reset to null; the destructor's call after
    // onExit then finds nothing to remove.
    for (EventListenerCustom** listener : listeners) {
        if (*listener) getEventDispatcher()->removeEventListener(*listener);
        *listener = nullptr;
    }
}

int AdsScene::payloadAsInt(const EventCustom* event) {
    const auto* payload = event ? static_cast<const char*>(event->getUserData()) : nullptr;
    return payload ? parseString<int>(payload) : 0;
}

void AdsScene::onAdmobInterstitialEvent(EventCustom* event) {
    log("on Admob Interstitial event:%d ", payloadAsInt(event));
    turnOnSound();
}

void AdsScene::onAdmobRewardedVideoEvent(EventCustom* event) {
    // After a reward exactly one of the two flags is true. A payload of "0" changes neither, but
    // the music still resumes.
    if (payloadAsInt(event) > 0) {
        Lib::unlock_tool = GameManager::is_show_ads_unlock_tool;
        Lib::set_un_lock = !GameManager::is_show_ads_unlock_tool;
    }
    turnOnSound();
}

void AdsScene::onTurnOffSoundEvent(EventCustom* /*event*/) {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->pauseBackgroundMusic();
}

void AdsScene::turnOnSound() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->resumeBackgroundMusic();
}

void AdsScene::moreGameEvent(EventCustom* /*event*/) { MivoManager::getInstance()->runActionAfterParentGate(); }
