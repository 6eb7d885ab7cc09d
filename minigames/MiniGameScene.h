#pragma once

#include <string>

#include "services/AdsScene.h"

class PopupOutGame;

// Base of the arcade mini-games: the leave-game popup and the hooks it calls.
// For now only what the leave-game popup needs; the win and game-over flow
// comes with the games.
class MiniGameScene : public AdsScene {
public:
    static constexpr int kTopZ = 2000;
    static constexpr int kPopupZ = 1500;

    std::string getClassName() const override { return "MiniGameScene"; }

    // The game's quit button: shows the leave-game popup and freezes the
    // scheduler (time scale 0).
    virtual void outGame();
    virtual void soundBg() {}
    virtual void soundOffBg() {}
    virtual void replayGame() {}
    virtual void resumeGame() {}
    // The leave-game popup's YES on a game already won.
    virtual void setOutGame() {}

    void initMiniGame();

    PopupOutGame* getPopupOutGame() const { return out_game_popup_; }

protected:
    MiniGameScene() = default;
    ~MiniGameScene() override;

    // The layer's init, the ads hookup, then initMiniGame.
    bool init() override;

    PopupOutGame* out_game_popup_ = nullptr;
    int top_z_ = kTopZ;
    int popup_z_ = kPopupZ;
};
