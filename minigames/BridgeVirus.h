#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "minigames/MiniGameScene.h"

namespace engine {
class Button;
class Event;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// The bridge mini-game: a toothbrush grows and shrinks upright at the edge of
// the doctor's tooth; a tap drops it flat. A tip inside the 90-wide window
// before the next (sick) tooth lets the doctor cross, beat its virus and heal
// it; too short he falls, too long he loses the fight. Three hearts; a random
// number of crossings (1..5) wins. The view scrolls by moving the background,
// which the layer follows, so the bar, hearts and back button (children of
// the background) stay still on screen.
class BridgeVirus : public MiniGameScene {
public:
    static constexpr int kGameIndex = 7;
    static constexpr int kHeartCount = 3;
    static constexpr float kSwingSeconds = 2.0f;
    static constexpr float kMinimum = 10.0f;
    static constexpr float kWindow = 90.0f;
    static const char* const kGuideKey;

    enum class Landing { TooShort, Across, TooLong };
    // Where a tip lands before a tooth at x: across when
    // tooth - 90 x scale <= tip <= tooth.
    static Landing judgeLanding(float tip, float toothX, float scale);

    static engine::Scene* createScene();
    static BridgeVirus* create();

    bool init() override;
    std::string getClassName() const override { return "BridgeVirus"; }
    void update(float dt) override;

    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void addState(engine::StateRegistry::Fields& fields) const override;

    void createHearts();
    void createGamePlay();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void checkDoneStage();
    void restartGamePlay();
    void showHearts();
    void moveTeethForNext();

    // --- state, for tests ---
    bool isEnded() const { return ended_; }
    bool isInputOpen() const { return input_open_; }
    bool isGuideDone() const { return guide_done_; }
    int getStage() const { return stage_; }
    int getStageCount() const { return stage_count_; }
    int getHeartsLeft() const { return hearts_left_; }
    float getGap() const { return gap_; }
    float getTapPercentage() const { return tap_percentage_; }
    float getBrushLength() const { return brush_length_; }
    float getHeadLength() const { return head_length_; }
    float getDuration(int index) const { return durations_[index]; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Button* getBackButton() const { return back_button_; }
    engine::ProgressTimer* getLevelBar() const { return level_bar_; }
    engine::SkeletonAnimation* getDoctor() const { return doctor_; }
    engine::SkeletonAnimation* getVirus() const { return virus_; }
    engine::SkeletonAnimation* getStartTooth() const { return start_tooth_; }
    engine::SkeletonAnimation* getGuideSkeleton() const { return guide_skeleton_; }
    engine::Sprite* getGuidePicture() const { return guide_picture_; }
    const engine::RefVector<engine::SkeletonAnimation>& getTeeth() const { return teeth_; }
    const engine::RefVector<engine::Sprite>& getBrushes() const { return brushes_; }
    const engine::RefVector<engine::ProgressTimer>& getBrushBars() const { return brush_bars_; }
    const engine::RefVector<engine::Sprite>& getFullHearts() const { return full_hearts_; }
    // The tooth the doctor stands on and the one he aims for.
    engine::SkeletonAnimation* currentTooth() const;
    engine::SkeletonAnimation* targetTooth() const;
    void setStageCountForTest(int count) { stage_count_ = count; }

protected:
    BridgeVirus();
    ~BridgeVirus() override;

private:
    enum Duration { LOST_1, LOST_2, LOST_3, ATTACK_1, ATTACK_2, ATTACK_3, VIRUS_SAD, WIN, DURATION_COUNT };

    engine::SkeletonAnimation* createSkeleton(const char* animation) const;
    engine::Vec2 screenToBackground(const engine::Vec2& point) const;
    void addBackground();
    void addBackButton();
    void addLevelBar();
    void addStartToothAndDoctor();
    void readDurations();
    void addGuide();
    void addTouchListener();
    void placeVirus(float toothX);
    void addBrush();
    void swingBrushBar(engine::ProgressTimer* bar);
    void takeGuideAway();
    void fall(float tip);
    void loseFight(float toothX);
    void winFight(float toothX);
    void healTooth(engine::SkeletonAnimation* tooth);
    void placePopups();
    void playCurrentEffect(const char* path, bool loop);
    void stopCurrentEffect();
    engine::Sprite* currentBrush() const;
    engine::ProgressTimer* currentBrushBar() const;

    bool ended_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::ProgressTimer* level_bar_ = nullptr;
    engine::RefVector<engine::Sprite> full_hearts_;
    engine::SkeletonAnimation* doctor_ = nullptr;
    float durations_[DURATION_COUNT] = {};
    engine::SkeletonAnimation* start_tooth_ = nullptr;
    engine::SkeletonAnimation* virus_ = nullptr;
    engine::Sprite* guide_picture_ = nullptr;
    bool guide_done_ = false;
    engine::Vec2 start_position_;
    float skeleton_divisor_ = 2.26f;
    int stage_count_ = 1;
    int stage_ = 0;
    int current_effect_ = 0;
    engine::RefVector<engine::SkeletonAnimation> teeth_;
    engine::RefVector<engine::Sprite> brushes_;
    engine::RefVector<engine::ProgressTimer> brush_bars_;
    float tap_percentage_ = 0;
    float brush_length_ = 0;
    float head_length_ = 0;
    float gaps_[4] = {200, 250, 300, 320};
    float swing_time_ = kSwingSeconds;
    float minimum_ = kMinimum;
    int heart_count_ = kHeartCount;
    int hearts_left_ = kHeartCount;
    bool input_open_ = true;
    engine::SkeletonAnimation* guide_skeleton_ = nullptr;
    int brush_z_ = 100;
    int virus_z_ = 150;
    int doctor_z_ = 200;
    int guide_z_ = 500;
    float gap_ = 0;
};
