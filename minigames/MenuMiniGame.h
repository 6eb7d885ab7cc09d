#pragma once

#include <string>

#include "services/AdsScene.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

// The mini-game menu. For now: its title, the claw game's button and the
// back button, with the roads in and out that the front end relies on.
class MenuMiniGame : public AdsScene {
public:
    static constexpr int kClawGame = 1;

    static engine::Scene* createScene();
    static MenuMiniGame* create();

    bool init() override;
    std::string getClassName() const override { return "MenuMiniGame"; }

    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    void goToClawGame();
    void goBack();

protected:
    MenuMiniGame();
    ~MenuMiniGame() override;

private:
    void addBackground();
    void addBackButton();
    void addTitle();
    void addClawButton();
    bool takeButtons();

    engine::Button* back_button_ = nullptr;
    engine::Button* claw_button_ = nullptr;
    float title_y_ = 0;
    bool buttons_enabled_ = true;
};
