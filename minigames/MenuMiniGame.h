#pragma once

#include <string>
#include <vector>

#include "base/RefVector.h"
#include "data/SceneId.h"
#include "services/AdsScene.h"

namespace engine {
class Button;
class Label;
class Scene;
class Sprite;
}  // namespace engine

class LanguageManager;

// The mini-game menu: eight game buttons in two columns under the title,
// drifting clouds, and a back button to character selection (character road)
// or down to the treatment scene it was pushed over (unlock road). The first
// button that acts spends them all.
class MenuMiniGame : public AdsScene {
public:
    static constexpr int kClawGame = 1;
    static constexpr int kMemoryGame = 2;
    static constexpr int kFlappyGame = 3;
    static constexpr int kTowerGame = 4;
    static constexpr int kHitVirusGame = 5;
    static constexpr int kCrocodileGame = 6;
    static constexpr int kBridgeGame = 7;
    static constexpr int kPingPongGame = 8;
    static constexpr int kGameCount = 8;
    static constexpr float kDriftDivisor = 10;

    static engine::Scene* createScene();
    static MenuMiniGame* create();

    bool init() override;
    std::string getClassName() const override { return "MenuMiniGame"; }

    void onAdmobInterstitialEvent(engine::EventCustom* event) override;
    void update(float dt) override;

    // A game button (index 1..8): the game's scene replaces the menu.
    void goToGame(int indexGame);
    void goToClawGame() { goToGame(kClawGame); }
    void goBack();

    // The picture of a game's button; "" outside 1..8.
    static std::string buttonPictureForGame(int indexGame);
    // The scene of a game, 1..8.
    static SceneId sceneOfGame(int indexGame);

    bool areButtonsEnabled() const { return buttons_enabled_; }
    engine::Button* getGameButton(int indexGame) const;
    engine::Button* getBackButton() const { return back_button_; }
    const engine::RefVector<engine::Sprite>& getClouds() const { return list_cloud_; }

protected:
    MenuMiniGame();
    ~MenuMiniGame() override;

private:
    void addBackground();
    void addClouds();
    void addBackButton();
    void addTitle();
    void addGameButtons();
    bool takeButtons();
    void driftCloud(engine::Sprite* cloud) const;

    engine::Sprite* background_ = nullptr;
    engine::Button* back_button_ = nullptr;
    LanguageManager* language_manager_ = nullptr;
    engine::Label* title_ = nullptr;
    std::vector<engine::Button*> game_buttons_;
    engine::RefVector<engine::Sprite> list_cloud_;
    float drift_divisor_ = kDriftDivisor;
    bool buttons_enabled_ = true;
};
