#pragma once

#include <string>

#include "base/Vec2.h"
#include "core/scene/Layer.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

// The pull-down menu in the top-left corner of the stage scenes. Closed it is
// one menu button; open, a bar fades in and choose character, sound and
// screenshot slide out of it. It reaches its scene through the scene-id
// dispatch.
class MainMenu : public engine::Layer {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kElasticPeriod = 0.6f;

    ENGINE_CREATE_FUNC(MainMenu)
    bool init() override;
    std::string getClassName() const override { return "MainMenu"; }

    void showMenu();
    void closeMenu();
    void settingSound();
    // The music toggles: the shown "on" button switches music off.
    void volumeOff();
    void volumeOn();
    // The effects toggles.
    void soundOff();
    void soundOn();
    void showOutGame();
    void screenShot();

    // Visible exactly while the menu is closed: the stage scenes read it.
    engine::Button* getMenuButton() const { return menu_button_; }
    bool isOpen() const;
    bool isSoundRowOpen() const { return sound_row_open_; }

    engine::Button* getCloseButton() const { return close_button_; }
    engine::Button* getChooseCharButton() const { return choose_char_button_; }
    engine::Button* getSoundButton() const { return sound_button_; }
    engine::Button* getScreenShotButton() const { return screenshot_button_; }
    engine::Button* getMusicOnButton() const { return music_on_button_; }
    engine::Button* getMusicOffButton() const { return music_off_button_; }
    engine::Button* getEffectsOnButton() const { return effects_on_button_; }
    engine::Button* getEffectsOffButton() const { return effects_off_button_; }
    engine::Sprite* getHorizontalBar() const { return horizontal_bar_; }
    engine::Sprite* getVerticalBar() const { return vertical_bar_; }
    const engine::Vec2& getChooseCharPlace() const { return choose_char_place_; }
    const engine::Vec2& getSoundPlace() const { return sound_place_; }
    const engine::Vec2& getScreenShotPlace() const { return screenshot_place_; }
    const engine::Vec2& getMusicPlace() const { return music_place_; }
    const engine::Vec2& getEffectsPlace() const { return effects_place_; }

protected:
    MainMenu() = default;
    ~MainMenu() override;

private:
    void build();
    engine::Button* addFrameButton(const char* frame, bool allStates, const engine::Vec2& position, int z);
    engine::Sprite* addBar(const char* picture, const engine::Vec2& position);
    void computePlaces();
    void slideTo(engine::Button* button, const engine::Vec2& place);
    void putAt(engine::Button* button, const engine::Vec2& place, bool hide);
    void fade(engine::Sprite* bar, bool in);
    void putTogglesAtSoundPlace();
    void saveSetting(const char* key, bool on);

    int base_z_ = 20;
    engine::Sprite* horizontal_bar_ = nullptr;
    engine::Sprite* vertical_bar_ = nullptr;
    engine::Button* menu_button_ = nullptr;
    engine::Button* close_button_ = nullptr;
    engine::Button* choose_char_button_ = nullptr;
    engine::Button* sound_button_ = nullptr;
    engine::Button* music_on_button_ = nullptr;
    engine::Button* music_off_button_ = nullptr;
    engine::Vec2 music_place_;
    engine::Button* effects_on_button_ = nullptr;
    engine::Button* effects_off_button_ = nullptr;
    engine::Vec2 effects_place_;
    engine::Button* screenshot_button_ = nullptr;
    engine::Vec2 choose_char_place_;
    engine::Vec2 sound_place_;
    engine::Vec2 screenshot_place_;
    bool sound_row_open_ = false;
};
