#pragma once

#include <string>

#include "base/Vec2.h"
#include "core/scene/Layer.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class LanguageManager;
class MivoManager;

// Asks whether to leave: a stage for character selection (Lib::set_out_game
// "char") or a mini-game for the mini-game menu ("game"). The first YES
// spends the popup; after it both buttons only click.
class PopupOutGame : public engine::Layer {
public:
    static constexpr float kCharTransitionSeconds = 1.0f;
    static constexpr float kGameTransitionSeconds = 0.5f;

    ENGINE_CREATE_FUNC(PopupOutGame)
    bool init() override;
    std::string getClassName() const override { return "PopupOutGame"; }

    // Rebuilds the three labels in the current language and font.
    void changeLabel();
    // The YES button.
    void outGame();
    // The NO button.
    void cancel();

    bool isAnswerReady() const { return answer_ready_; }
    engine::Button* getYesButton() const { return yes_button_; }
    engine::Button* getNoButton() const { return no_button_; }
    engine::Label* getYesLabel() const { return yes_label_; }
    engine::Label* getNoLabel() const { return no_label_; }
    engine::Label* getOutGameLabel() const { return outgame_label_; }

    // The analytics event of a lost mini-game, by Lib::index_game; "" for none.
    static std::string lostEventForGame(int indexGame);

protected:
    PopupOutGame() = default;
    ~PopupOutGame() override;

private:
    void build();
    engine::Button* addAnswerButton(const engine::Vec2& position);
    void startWiggle();
    void startRock();
    engine::Label* makeLabel(const char* key, float scale, int maxLineWidth, const engine::Vec2& position,
                             const engine::Color3B& colour);
    void buildLabels();
    void leaveForCharacterSelection();
    void leaveMiniGame();

    MivoManager* manager_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Button* yes_button_ = nullptr;
    engine::Button* no_button_ = nullptr;
    engine::Sprite* happy_tooth_ = nullptr;
    engine::Label* yes_label_ = nullptr;
    engine::Vec2 happy_tooth_place_;
    engine::Sprite* sad_tooth_ = nullptr;
    engine::Label* no_label_ = nullptr;
    engine::Label* outgame_label_ = nullptr;
    engine::Sprite* yes_plate_ = nullptr;
    engine::Sprite* no_plate_ = nullptr;
    bool answer_ready_ = true;
    LanguageManager* language_manager_ = nullptr;
};
