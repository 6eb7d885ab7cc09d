#pragma once

#include <string>

#include "collection/AchievementOwner.h"
#include "collection/AlbumOwner.h"
#include "collection/CompleteOwner.h"
#include "collection/CongratulationOwner.h"
#include "frontend/LeaveGameOwner.h"
#include "hostapi/ScopedStateProvider.h"
#include "minigames/GameOverOwner.h"
#include "services/AdsScene.h"

class PopupAchivement;
class PopupCollection;
class PopupComplete;
class PopupCongratulation;
class PopupGameOver;
class PopupOutGame;

// Base of the eight arcade mini-games: the leave-game popup made hidden at
// build, the win and game-over flow with their analytics events, and on the
// character road the reward popups that follow a win. Games override the six
// hooks; the popups reach their game only through them.
class MiniGameScene : public AdsScene,
                      public LeaveGameOwner,
                      public GameOverOwner,
                      public CompleteOwner,
                      public CongratulationOwner,
                      public AlbumOwner,
                      public AchievementOwner {
public:
    static constexpr int kTopZ = 2000;
    static constexpr int kPopupZ = 1500;

    std::string getClassName() const override { return "MiniGameScene"; }

    // On stage the game hands its run state to the host's state dump under
    // its class name (addState).
    void onEnter() override;
    void onExit() override;

    // The game's quit button: shows the leave-game popup and freezes the
    // scheduler (time scale 0). The base resumeGame does not undo this.
    virtual void outGame();
    // The game starts its music.
    virtual void soundBg() {}
    // The game stops its music (before a popup leaves the scene).
    void soundOffBg() override {}
    // The game starts a new instance of itself.
    void replayGame() override {}
    // The leave-game popup's NO, after it hid itself.
    void resumeGame() override {}
    // The leave-game popup's YES on a game already won.
    void setOutGame() override {}
    // What a game drew for itself and lets go of before its scene goes.
    void removeTexture() override {}

    // Clears the run's outcome flags and makes the hidden leave-game popup
    // (once; a second call keeps it).
    void initMiniGame();

    // The game ended: logs the win or lose event of Lib::index_game and adds
    // the win or game-over popup. Games 1, 3, 4 and 5 set
    // Lib::string_score_current first. win() also sets the outcome flags
    // (setWinFlags). Either runs once per game, and not once the player left
    // (isOver).
    void win();
    void gameOver();
    // The game ended, or the player left it: it ends no more, by any road.
    bool isOver() const;
    // The stage holds another scene, or is fading to one, rather than this
    // game's.
    bool isOffStage() const;
    // A won game: Lib::is_win_game, and on the character road
    // (Lib::is_playing_game) Lib::check_done_game and Lib::is_done_achivement,
    // on the unlock road Lib::unlock_tool.
    static void setWinFlags();

    // The reward road of a win on the character road.
    void showPopupCongratulation() override;
    void showPopupCollection() override;
    void closePopupCollection() override;
    void goToAchivementChar(const std::string& name) override;

    // Analytics events of a game by its index; "" outside 1..8.
    static std::string winEventForGame(int indexGame);
    static std::string lostEventForGame(int indexGame);
    // What the result popups show of a game: the score panels (games 1, 3, 4
    // and 5 and any index outside 1..8), the best-score key and the suffix
    // of both numbers ("" where the game has none).
    static bool showsScorePanels(int indexGame);
    static std::string bestScoreKeyForGame(int indexGame);
    static std::string scoreSuffixForGame(int indexGame);

    PopupOutGame* getPopupOutGame() const { return out_game_popup_; }
    PopupComplete* getPopupComplete() const { return complete_popup_; }
    PopupGameOver* getPopupGameOver() const { return game_over_popup_; }
    PopupCongratulation* getPopupCongratulation() const { return congratulation_popup_; }
    PopupAchivement* getPopupAchivement() const { return achivement_popup_; }
    PopupCollection* getPopupCollection() const { return collection_popup_; }

protected:
    MiniGameScene() = default;
    ~MiniGameScene() override;

    // The layer's init, the ads hookup, then initMiniGame. A game's init
    // calls this first.
    bool init() override;

    // The game's run state, as "<Class>::<member>" keys. A game that enters
    // without the base's onEnter registers it through beginStateProvider.
    virtual void addState(engine::StateRegistry::Fields& /*fields*/) const {}
    void beginStateProvider();
    void endStateProvider();

    PopupComplete* complete_popup_ = nullptr;
    PopupGameOver* game_over_popup_ = nullptr;
    PopupOutGame* out_game_popup_ = nullptr;
    int top_z_ = kTopZ;
    int popup_z_ = kPopupZ;
    PopupCongratulation* congratulation_popup_ = nullptr;
    PopupAchivement* achivement_popup_ = nullptr;
    PopupCollection* collection_popup_ = nullptr;

private:
    void setOutGamePopupGlobalZ(float z);

    bool ended_ = false;

    engine::ScopedStateProvider state_provider_;
};
