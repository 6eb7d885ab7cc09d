#pragma once

#include <string>

#include "base/Vec2.h"
#include "collection/MiniGameScorePanels.h"
#include "services/AdsScene.h"

namespace engine {
class Button;
class Label;
class Sprite;
class UserDefault;
}  // namespace engine

class LanguageManager;
class GameOverOwner;
class MivoManager;

// The lost popup of a mini-game: the score and best score (for the games that
// keep one), back to the mini-game menu or, after an interstitial, a new
// instance of the game. Its parent is the game; the first back or replay
// spends its buttons.
class PopupGameOver : public AdsScene {
public:
    static constexpr float kReplayDelay = 0.5f;
    static constexpr float kMenuTransitionSeconds = 0.5f;

    ENGINE_CREATE_FUNC(PopupGameOver)
    bool init() override;
    std::string getClassName() const override { return "PopupGameOver"; }

    // The back button.
    void outGame();
    // The replay button: asks for the interstitial; the replay follows in
    // the interstitial hook.
    void replayGame();

    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    bool canAct() const { return is_enable_button_; }
    engine::Button* getBackButton() const { return back_button_; }
    engine::Button* getReplayButton() const { return replay_button_; }
    engine::Label* getScoreLabel() const { return score_panels_.getScoreNumber(); }
    engine::Label* getBestScoreLabel() const { return score_panels_.getBestScoreNumber(); }
    engine::Sprite* getTitle() const { return title_; }
    engine::Sprite* getLeftScorePanel() const { return score_panels_.getLeftPanel(); }
    engine::Sprite* getRightScorePanel() const { return score_panels_.getRightPanel(); }

protected:
    PopupGameOver() = default;
    ~PopupGameOver() override;

private:
    void build();
    void addShadeAndPanel();
    void addTitle();
    void addClouds();
    engine::Sprite* addCloud(const engine::Vec2& place, const engine::Vec2& firstSway);
    void addLoseAnimation();
    void addButtons();
    engine::Sprite* addScaledSprite(const std::string& picture, const engine::Vec2& position, int z = 0);
    GameOverOwner* parentGame() const;

    engine::UserDefault* user_default_ = nullptr;
    MivoManager* manager_ = nullptr;
    LanguageManager* language_manager_ = nullptr;
    bool is_enable_button_ = true;
    // The replay waits for the one interstitial event of its request.
    bool is_waiting_replay_ = false;

    engine::Sprite* shade_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* title_ribbon_ = nullptr;
    engine::Sprite* title_ = nullptr;
    MiniGameScorePanels score_panels_;
    engine::Sprite* cloud_a_ = nullptr;
    engine::Sprite* cloud_b_ = nullptr;
    engine::Node* lose_animation_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::Button* replay_button_ = nullptr;
    engine::Sprite* claw_back_picture_ = nullptr;
    engine::Sprite* claw_replay_picture_ = nullptr;
};
