#pragma once

#include <string>

#include "minigames/MiniGameScene.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

// A game not built yet: its background, its music, its start and replay
// events, a quit button (unless the game has no quit control) and the base
// hooks, so the menu's button leads somewhere and back. Each such game is a
// thin class over this one with its own row.
class MiniGameStandIn : public MiniGameScene {
public:
    struct Row {
        const char* class_name;
        int index_game;
        const char* background;
        const char* music;
        float volume;
        const char* screen;
        const char* screen_class;
        const char* start_event;
        const char* replay_event;
        bool has_quit_button;
    };

    static engine::Scene* createScene(const Row& row);
    static MiniGameStandIn* create(const Row& row);

    std::string getClassName() const override { return row_.class_name; }

    void soundBg() override;
    void soundOffBg() override;
    // A new instance of the game through a 0.5 s fade.
    void replayGame() override;
    // Hides the leave-game popup and lets time run again.
    void resumeGame() override;
    // Quit after a win: back to the mini-game menu.
    void setOutGame() override;

    engine::Button* getQuitButton() const { return quit_button_; }

protected:
    explicit MiniGameStandIn(const Row& row) : row_(row) {}
    ~MiniGameStandIn() override;

    bool init() override;
    // A new scene of the same game, for the replay.
    virtual engine::Scene* newScene() const;

private:
    void addBackground();
    void addQuitButton();

    Row row_;
    engine::Button* quit_button_ = nullptr;
};
