#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "minigames/MiniGameScene.h"

namespace engine {
class Bone;
class Button;
class Event;
class Label;
class Node;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class TeethForHit;
class VirusHit;

// The hit-the-virus mini-game: viruses pop up one at a time on the teeth of
// an enlarged arch, a laser gun at the bottom shoots where the player taps.
// Twenty kills win, but the game runs until its 120 s clock is out; the spawn
// interval shortens as the score grows. The viruses are a fixed pool reused in
// turn, so nothing is created or destroyed during play.
class HitVirus : public MiniGameScene {
public:
    static constexpr int kGameIndex = 5;
    static constexpr int kTarget = 20;
    static constexpr float kPlaySeconds = 120.0f;
    static constexpr float kFirstSpawnInterval = 1.0f;
    static constexpr int kPoolSize = 10;
    static constexpr int kSkinCount = 6;
    static const char* const kBestScoreKey;

    static engine::Scene* createScene();
    static HitVirus* create();

    bool init() override;
    std::string getClassName() const override { return "HitVirus"; }
    // The clock.
    void update(float dt) override;

    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void resumeGame() override;
    void setOutGame() override;
    void addState(engine::StateRegistry::Fields& fields) const override;

    // One spawn step of the spawner.
    void createVirus();
    // Index of the first shown pool entry whose box holds the world point,
    // or -1.
    int checkContactVirus(const engine::Vec2& point) const;
    // Ends the game and opens the win or the game-over popup.
    void setDoneGame();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- state, for the popups and tests ---
    bool isPaused() const { return is_paused_; }
    bool isTouchReady() const { return is_touch_ready_; }
    bool isEnded() const { return is_ended_; }
    bool isWon() const { return is_won_; }
    float getSpawnInterval() const { return spawn_interval_; }
    float getTimeLeft() const { return time_left_; }
    int getSpawnCount() const { return spawn_count_; }
    int getScore() const { return score_; }
    int getCurrentSlot() const { return current_slot_; }
    int getCurrentSkin() const { return current_skin_; }
    const std::string& getSkinName() const { return skin_name_; }
    int getLastHitIndex() const { return last_hit_index_; }
    float getAimAngle() const { return aim_angle_; }
    float getBeamRestLength() const { return beam_rest_length_; }
    engine::SkeletonAnimation* getVirus(int index) const;
    VirusHit* getHitFlag(int index) const;
    TeethForHit* getTooth(int index) const;
    engine::SkeletonAnimation* getGun() const { return gun_; }
    engine::SkeletonAnimation* getBeam() const { return beam_; }
    engine::SkeletonAnimation* getImpact() const { return impact_; }
    engine::Label* getTimeLabel() const { return time_label_; }
    engine::Label* getScoreLabel() const { return score_label_; }
    engine::Sprite* getSpawner() const { return spawner_; }
    engine::Sprite* getTimeIcon() const { return time_icon_; }
    engine::Button* getBackButton() const { return back_button_; }

protected:
    HitVirus();
    ~HitVirus() override;

private:
    void addBackground();
    void addBackButton();
    void addHud();
    void addTeeth();
    void addVirusPool();
    void addGun();
    void addBeamAndImpact();
    void addTouchListener();
    engine::SkeletonAnimation* addEffect(const std::string& json, const std::string& atlas);

    void startSpawner();
    void drawSlot();
    void drawSkin();
    void showVirus(engine::SkeletonAnimation* virus);
    void fire(const engine::Vec2& point);
    void aimAt(const engine::Vec2& point);
    void stretchBeamTo(const engine::Vec2& point);
    void hitVirus(int index);
    void scoreKill();
    void markWon();
    void speedUpSpawning();
    void storeBestScore();
    void showTimeLeft();
    engine::Vec2 toothPosition(int slot) const;

    bool is_paused_ = false;
    bool is_touch_ready_ = true;
    bool is_ended_ = false;
    bool is_won_ = false;
    float spawn_interval_ = kFirstSpawnInterval;
    int target_ = kTarget;
    float time_left_ = kPlaySeconds;
    int hud_z_ = 450;
    int spawn_count_ = 0;
    int score_ = 0;
    engine::RefVector<TeethForHit> teeth_;
    int virus_z_ = 400;
    int current_slot_ = 0;
    int current_skin_ = 1;
    std::string skin_name_;
    engine::RefVector<VirusHit> hit_flags_;
    engine::RefVector<engine::SkeletonAnimation> virus_pool_;
    engine::SkeletonAnimation* gun_ = nullptr;
    engine::SkeletonAnimation* beam_ = nullptr;
    engine::SkeletonAnimation* impact_ = nullptr;
    engine::Sprite* muzzle_ = nullptr;
    engine::Vec2 gun_position_;
    float aim_angle_ = 0;
    float beam_rest_length_ = 0;
    const engine::Bone* beam_foot_ = nullptr;
    const engine::Bone* beam_tip_ = nullptr;
    int effects_z_ = 500;
    int last_hit_index_ = -1;

    engine::Sprite* background_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::Sprite* score_panel_ = nullptr;
    engine::Sprite* time_icon_ = nullptr;
    engine::Label* time_label_ = nullptr;
    engine::Sprite* virus_icon_ = nullptr;
    engine::Label* target_label_ = nullptr;
    engine::Label* score_label_ = nullptr;
    engine::Sprite* tooth_table_ = nullptr;
    engine::Sprite* spawner_ = nullptr;  // hidden; runs the spawn steps
};
