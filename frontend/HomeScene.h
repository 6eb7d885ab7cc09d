#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Size.h"
#include "base/Vec2.h"
#include "services/AdsScene.h"

namespace engine {
class Button;
class Scene;
class Sprite;
}  // namespace engine

class MoreGamePanel;
class PopupInfo;
class PopupLanguage;
class PopupMoreGame;

// The title screen: settles the first-run settings and the language, sets the
// design-to-screen scale every later scene uses, starts the home music and
// shows the play button, the settings pull-down and the cross-promotion panel.
// The base's first guard is the play-once guard.
class HomeScene : public AdsScene {
public:
    static constexpr int kMenuZOrder = 20;
    static constexpr int kPopupZOrder = 1000;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HomeScene)

    bool init() override;
    std::string getClassName() const override { return "HomeScene"; }

    // Folds the pull-down menu (with a click when effects are on).
    void closeMenu();
    // Click and hide the parent-gate popup.
    void closePopupMoreGame();
    // Once per home screen: click, 0.3 s, then a 1 s tile fade to character
    // selection.
    void goToChooseChar();

    // One of the fifteen interface codes for the device's language code.
    static std::string languageForDevice(const std::string& deviceCode);

protected:
    HomeScene();

private:
    void settleSettings();
    static void writeFirstRunDefaults();
    void startHomeMusic();

    void addBackground();
    void addLogo();
    void addMenu();
    void addMenuButtons();
    void placeMenuItems();
    void addPlayButton();
    void addPlayHalo();
    void addPopups();
    void addMoreGameBackdrop(MoreGamePanel* panel);
    bool isPopupShown() const;
    void addDoubleTooth();
    void listenForTouches();

    engine::Button* addMenuButton(const std::string& frame, bool allStates, int zOrder);

    void openMenu();
    void toggleSoundMenu();
    void openSoundMenu();
    void closeSoundMenu();
    void turnMusicOff();
    void turnMusicOn();
    void turnEffectsOff();
    void turnEffectsOn();
    void showLanguagePopup();
    void shareApp();
    void showInfoPopup();
    void startChooseChar();

    std::vector<engine::Button*> switchButtons() const;
    std::vector<engine::Button*> menuButtons() const;
    static void moveElastic(engine::Node* node, const engine::Vec2& target);
    static void putAt(engine::Node* node, const engine::Vec2& position, uint8_t opacity);
    static void fadeTo(engine::Node* node, uint8_t opacity);

    engine::Size window_;
    float scale_ = 1;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Button* settings_button_ = nullptr;
    engine::Vec2 settings_position_;
    engine::Button* close_menu_button_ = nullptr;
    engine::Sprite* vertical_bar_ = nullptr;
    engine::Sprite* horizontal_bar_ = nullptr;
    engine::Button* language_button_ = nullptr;
    engine::Vec2 language_position_;
    engine::Button* sound_button_ = nullptr;
    engine::Vec2 sound_position_;
    bool sound_menu_open_ = false;
    engine::Button* music_on_button_ = nullptr;
    engine::Button* music_off_button_ = nullptr;
    engine::Vec2 music_position_;
    engine::Button* effects_on_button_ = nullptr;
    engine::Button* effects_off_button_ = nullptr;
    engine::Vec2 effects_position_;
    engine::Button* share_button_ = nullptr;
    engine::Vec2 share_position_;
    engine::Button* info_button_ = nullptr;
    engine::Vec2 info_position_;
    int menu_z_order_ = kMenuZOrder;
    int popup_z_order_ = kPopupZOrder;
    engine::Button* play_button_ = nullptr;
    engine::Sprite* play_halo_ = nullptr;
    engine::Sprite* more_game_backdrop_ = nullptr;
    engine::Sprite* double_tooth_ = nullptr;
    PopupMoreGame* popup_more_game_ = nullptr;
    PopupInfo* popup_info_ = nullptr;
    PopupLanguage* popup_language_ = nullptr;
    bool home_music_started_ = false;
};
