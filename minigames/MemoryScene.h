#pragma once

#include <string>

#include "minigames/MiniGameScene.h"

namespace engine {
class Button;
class EventCustom;
class EventListenerCustom;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Event;
class ImageView;
class Label;
class Scene;
class Touch;
}  // namespace engine

class CardsPlane;
class Counter;

// The memory game: a randomly drawn grid of cards dealt face up, turned face
// down after a look, then turned two at a time against the clock. The grid
// and the clock talk to it through the "matching", "playComplete" and
// "countDownToZero" events. It runs without the scene base's ads hookup on
// stage: no ads clock and no ad or sound events.
class MemoryScene : public MiniGameScene {
public:
    static constexpr int kIndexGame = 2;
    static constexpr float kHelpInterval = 11.0f;
    static constexpr float kHelpRepeat = 10.0f;
    static constexpr int kLookSequenceTag = 0;
    static const char* const kHelpKey;
    static const char* const kDealKey;

    // One row of the mode table, chosen by a draw of 0..6.
    struct Mode {
        int rows;
        int columns;
        int timeLimit;
    };
    static Mode modeForDraw(int draw);

    static engine::Scene* createScene();
    static MemoryScene* create();

    bool init() override;
    std::string getClassName() const override { return "MemoryScene"; }

    void onEnter() override;
    void onExit() override;

    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void resumeGame() override;
    void setOutGame() override;
    void addState(engine::StateRegistry::Fields& fields) const override;

    void concealAllCards();
    void dealCards(float dt);
    void showHelp(float dt);

    void onMatchingHandle(engine::EventCustom* event);
    void onCompleteHandle(engine::EventCustom* event);
    void countDownToZeroHandle(engine::EventCustom* event);

    int getRows() const { return rows; }
    int getColumns() const { return columns; }
    int getTimeLimit() const { return timeLimit; }
    int getPairCount() const { return rows * columns / 2; }
    bool isHelpEnabled() const { return helpEnabled; }
    bool hasStarted() const { return isStarted; }
    CardsPlane* getCardsPlane() const { return cardsPlane; }
    Counter* getCounter() const { return counter; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Button* getHomeButton() const { return homeButton; }

protected:
    MemoryScene() = default;
    ~MemoryScene() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    void loadCardSheet();
    void drawMode();
    void addBackground();
    void addCounter(float topLine);
    void addHomeButton(float topLine);
    void addScorePanel(float topLine);
    void addTouchListener();
    void scheduleConceal();
    void scheduleHelp();
    void addEventListeners();
    void removeEventListeners();
    void onHomeButton();
    void onKeyReleased(int keyCode);

    int rows = 2;
    int columns = 2;
    int timeLimit = 5;
    int bannerHeight = 0;
    CardsPlane* cardsPlane = nullptr;
    Counter* counter = nullptr;
    engine::Button* homeButton = nullptr;
    bool helpEnabled = true;
    bool isStarted = false;
    // Won or timed out: the other ending no longer counts.
    bool isFinished = false;
    engine::ImageView* scorePanel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::EventListenerCustom* matchingListener = nullptr;
    engine::EventListenerCustom* completeListener = nullptr;
    engine::EventListenerCustom* countDownListener = nullptr;
    engine::EventListenerKeyboard* keyboardListener = nullptr;
};
