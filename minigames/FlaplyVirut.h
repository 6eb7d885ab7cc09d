#pragma once

#include <string>
#include <vector>

#include "base/Color4F.h"
#include "base/Size.h"
#include "minigames/MiniGameScene.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class Event;
class EventListenerTouchOneByOne;
class Label;
class Node;
class ParticleSystemQuad;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// The flappy mini-game: each tap on the background makes the virus jump,
// between taps it falls; columns of pills scroll in from the right and every
// column passed gives 2 points. Ten points win, but play goes on until the
// virus touches a pill or the floor. No physics: timed actions, one step a
// frame and rectangle tests. There is no quit control.
class FlaplyVirut : public MiniGameScene {
public:
    static constexpr int kGameIndex = 3;
    static constexpr int kTarget = 10;
    static constexpr int kPointsPerColumn = 2;
    static const char* const kBestScoreKey;

    // One row of the difficulty table: reached on exactly `score`.
    struct Difficulty {
        int score;
        int speed;  // x move per 0.5 s, before the layout scale
        engine::Color4F color;
        int particles;
    };
    // The row reached on exactly this score, or nullptr.
    static const Difficulty* difficultyForScore(int score);
    // The game's own layout scale of a visible size.
    static float layoutScaleFor(const engine::Size& visible);

    static engine::Scene* createScene();
    static FlaplyVirut* create();

    bool init() override;
    std::string getClassName() const override { return "FlaplyVirut"; }
    void update(float dt) override;

    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void addState(engine::StateRegistry::Fields& fields) const override;

    // a's box, carried from a's parent into b's parent, against b's box.
    static bool nodeIntersectsNode(const engine::Node* a, const engine::Node* b);
    // Ends the game into the win or the game-over popup.
    void birdDead();
    void btnTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    // --- state, for tests ---
    int getScore() const { return score_; }
    bool isPlaying() const { return is_playing_; }
    bool isDead() const { return is_dead_; }
    bool isWon() const { return is_won_; }
    bool isObstacleLive() const { return is_obstacle_live_; }
    bool isObstacleScorable() const { return is_obstacle_scorable_; }
    int getJumpHeight() const { return jump_height_; }
    int getFallStep() const { return fall_step_; }
    int getObstacleSpeed() const { return obstacle_speed_; }
    float getLayoutScale() const { return layout_scale_; }
    engine::Sprite* getVirus() const { return virus_; }
    engine::SkeletonAnimation* getVirusSkeleton() const { return virus_skeleton_; }
    engine::Sprite* getFloor() const { return floor_; }
    engine::Node* getObstacle() const { return obstacle_; }
    engine::Sprite* getPill(int index) const;
    engine::Node* getGuide() const { return guide_; }
    engine::Node* getStartTarget() const { return start_target_; }
    engine::Node* getScorePanel() const { return score_panel_; }
    engine::Label* getScoreLabel() const { return score_label_; }
    engine::ParticleSystemQuad* getTrail() const { return trail_; }
    engine::Button* getRestartButton() const { return restart_button_; }
    engine::Sprite* getFarStrip(int index) const { return index == 0 ? far_.first : far_.second; }
    engine::Sprite* getGroundStrip(int index) const { return index == 0 ? ground_.first : ground_.second; }
    engine::Sprite* getCloud(int index) const;

protected:
    FlaplyVirut();
    ~FlaplyVirut() override;

    void createContent();
    void createDrug();

private:
    // Two copies of a picture side by side, scrolled left and refilled.
    struct StripPair {
        engine::Sprite* first = nullptr;
        engine::Sprite* second = nullptr;
        std::string picture;
        float y = 0;
        int z = 0;
    };

    void addMainLayer();
    void addGuide();
    void addStrips();
    void addClouds();
    void addVirus();
    void addTrail();
    void addFloor();
    void addScorePanel();
    void addRestartButton();
    void addTouchTargets();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void startPlay();
    void flap();

    void applyDifficulty();
    void scrollStrips(StripPair& strips, float dt);
    engine::Sprite* makeStrip(const std::string& picture, float x, float y) const;
    void recycleClouds();
    void placeCloud(engine::Sprite* cloud, float x);
    void checkCollisions();
    void checkLeaving();
    void reenterObstacle();
    void checkScoring();
    void moveObstacleForever();
    void drawPillPictures();
    void storeBestScore() const;

    engine::EventListenerTouchOneByOne* touch_listener_ = nullptr;
    engine::Size visible_size_;
    engine::Node* obstacle_ = nullptr;
    engine::Button* restart_button_ = nullptr;
    engine::Label* score_label_ = nullptr;
    engine::ParticleSystemQuad* trail_ = nullptr;
    StripPair far_;
    StripPair ground_;
    engine::SkeletonAnimation* virus_skeleton_ = nullptr;
    std::vector<engine::Sprite*> clouds_;
    std::vector<engine::Sprite*> pills_;
    int scroll_factor_ = 1;
    int score_ = 0;
    bool is_playing_ = true;
    bool is_obstacle_live_ = true;
    bool is_obstacle_scorable_ = true;
    bool is_dead_ = false;
    int jump_height_ = 0;
    int fall_step_ = 0;
    int obstacle_speed_ = 0;
    float layout_scale_ = 1;
    bool is_won_ = false;

    engine::Node* main_layer_ = nullptr;
    engine::Node* background_ = nullptr;
    engine::Node* guide_ = nullptr;
    engine::Node* start_target_ = nullptr;
    engine::Sprite* virus_ = nullptr;
    engine::Sprite* floor_ = nullptr;
    engine::Node* score_panel_ = nullptr;
};
