#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class LanguageManager;
class TreatmentTeeth;

// The offer over the locked treatment tool: play a mini-game or watch a
// rewarded video to unlock it. Created hidden by the treatment scene, its
// parent, which it reaches by a checked cast (calls are dropped without it).
// After an action both buttons rest for 2 s.
class PopupUnlock : public engine::Layer {
public:
    static constexpr float kButtonRest = 2.0f;
    static constexpr float kLabelWidth = 290.0f;

    ENGINE_CREATE_FUNC(PopupUnlock)
    bool init() override;
    std::string getClassName() const override { return "PopupUnlock"; }

    // Builds both labels again in the current language.
    void setNewStringForLabel();
    void watchVideo();
    void playMiniGame();
    void closePopup();
    void enableActionForButton();

    bool isButtonsReady() const { return buttons_ready_; }
    engine::Sprite* getDimBg() const { return dim_bg_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::Button* getCloseButton() const { return close_button_; }
    engine::Button* getPlayButton() const { return play_button_; }
    engine::Button* getWatchButton() const { return watch_button_; }
    engine::Sprite* getPlayIcon() const { return play_icon_; }
    engine::Sprite* getVideoIcon() const { return video_icon_; }
    engine::Label* getPlayLabel() const { return play_label_; }
    engine::Label* getWatchLabel() const { return watch_label_; }

protected:
    PopupUnlock() = default;
    ~PopupUnlock() override;

private:
    void build();
    void buildLabels();
    engine::Label* addLabel(const std::string& key, const engine::Button* button);
    engine::Button* addButton(const std::string& picture, const engine::Vec2& position);
    void restButtons();
    TreatmentTeeth* scene() const;

    bool buttons_ready_ = true;
    LanguageManager* language_ = nullptr;
    engine::Sprite* dim_bg_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Button* close_button_ = nullptr;
    engine::Button* play_button_ = nullptr;
    engine::Button* watch_button_ = nullptr;
    engine::Sprite* play_icon_ = nullptr;
    engine::Sprite* video_icon_ = nullptr;
    engine::Label* play_label_ = nullptr;
    engine::Label* watch_label_ = nullptr;
};
