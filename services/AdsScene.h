#pragma once

#include <sstream>
#include <string>

#include "core/scene/Layer.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
}  // namespace engine

class AudioManager2;
class MivoManager;

// Base of every full-screen game layer after the loading scene: it carries the
// ads layer, runs the services manager's ads clock while on stage, and turns
// the four custom events of the ads wrapper, the manager and the
// cross-promotion panel into virtual hooks. Its listeners exist only between
// enter and exit, so a covered scene hears nothing.
class AdsScene : public engine::Layer {
public:
    static constexpr float kAdsClockInterval = 0.2f;
    static const char* const kAdsClockKey;

    std::string getClassName() const override { return "AdsScene"; }

    // Moves the ads layer under this node; the first call also takes the
    // services and runs their one-time set-up.
    void initAdsScene();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual void onAdmobInterstitialEvent(engine::EventCustom* event);
    virtual void onAdmobRewardedVideoEvent(engine::EventCustom* event);
    virtual void onTurnOffSoundEvent(engine::EventCustom* event);
    virtual void turnOnSound();
    virtual void moreGameEvent(engine::EventCustom* event);

    // Reads a value the way an input string stream does: leading blanks
    // skipped, then as much as parses; T() when nothing does.
    template <typename T>
    static T parseString(const std::string& text) {
        T value{};
        std::istringstream stream(text);
        stream >> value;
        return value;
    }
    // The event's payload (a C string in the user data, as every sender and the
    // host pass it) read as an int; 0 without a payload.
    static int payloadAsInt(const engine::EventCustom* event);

    MivoManager* game_manager = nullptr;
    AudioManager2* audio_manager2 = nullptr;

protected:
    AdsScene() = default;
    ~AdsScene() override;

    void adsUpdate(float dt);

    // Free for subclasses (the home screen's play-once guard, the photo
    // studio's own guard); the base never reads them.
    bool first_guard = false;
    int spare_count = 0;
    bool second_guard = false;
    bool is_initialised = false;

private:
    void addListeners();
    void removeListeners();
    engine::EventListenerCustom* listen(const std::string& eventName, void (AdsScene::*hook)(engine::EventCustom*));

    engine::EventListenerCustom* interstitial_listener_ = nullptr;
    engine::EventListenerCustom* rewarded_video_listener_ = nullptr;
    engine::EventListenerCustom* turn_off_sound_listener_ = nullptr;
    engine::EventListenerCustom* more_game_listener_ = nullptr;
};
