#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "minigames/MiniGameScene.h"

namespace engine {
class Button;
class Event;
class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class VirusPingPong;

// The ping-pong mini-game: a tooth ball bounces in a walled field; the
// player slides a pillow along the bottom to send it back; a row of eight
// teeth at the top has one or two gaps, and the ball filling every gap wins.
// Viruses patrol the middle and are knocked out by the ball. The ball
// reaching the bottom strip costs one of three hearts. The world steps on
// its own; the quit popup freezes time and stepping.
class PingPongVirus : public MiniGameScene {
public:
    static constexpr int kGameIndex = 8;
    static constexpr int kNumberOfTeeth = 8;
    static constexpr int kMaxHearts = 3;
    static constexpr int kVirusSlots = 12;

    // One place a virus can patrol from: design offsets from the window's
    // middle (v: a virus width plus the gap, in units of s), its row and
    // half the patrol's width.
    struct VirusSlot {
        float xBase;      // times s, from W/2
        int vSteps;       // times v
        int row;          // design height
        float range;      // times s
    };
    static const VirusSlot& virusSlot(int slot);
    // Where the pillow's centre may go for a finger at `x`.
    static float clampPillowX(float x, float halfWidth, float windowWidth);

    static engine::Scene* createScene();

    bool init() override;
    std::string getClassName() const override { return "PingPongVirus"; }
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void resumeGame() override;
    void setOutGame() override;

    bool onContactBegin(engine::PhysicsContact& contact);

    // --- state, for tests ---
    int getLevel() const { return level_; }
    int getNumberOfGaps() const { return number_of_gaps_; }
    int getFilledGaps() const { return filled_gaps_; }
    int getHearts() const { return hearts_; }
    bool canFill() const { return can_fill_; }
    bool isStarted() const { return is_started_; }
    bool isGameEnded() const { return is_game_ended_; }
    bool isWin() const { return is_win_; }
    const std::vector<engine::Sprite*>& getTeeth() const { return teeth_; }
    const std::vector<engine::Sprite*>& getGapShadows() const { return gap_shadows_; }
    const std::vector<engine::Sprite*>& getHeartSprites() const { return heart_sprites_; }
    const std::vector<VirusPingPong*>& getViruses() const { return viruses_; }
    const std::vector<int>& getVirusSlots() const { return virus_slots_; }
    engine::Sprite* getPillow() const { return pillow_; }
    engine::Sprite* getBall() const { return teeth_main_; }
    engine::Sprite* getBallClone() const { return teeth_clone_; }
    engine::Sprite* getBottomSensor() const { return bottom_sensor_; }
    engine::Sprite* getWallNode() const { return wall_node_; }
    engine::Sprite* getLeftHand() const { return left_hand_; }
    engine::Sprite* getRightHand() const { return right_hand_; }
    engine::PhysicsBody* getBallBody() const { return ball_body_; }
    engine::SkeletonAnimation* getPillowSkeleton() const { return pillow_skeleton_; }
    engine::SkeletonAnimation* getBallSkeleton() const { return ball_skeleton_; }
    engine::Button* getBackButton() const { return back_button_; }
    const engine::Vec2& getBallStartPosition() const { return ball_start_position_; }
    const engine::Vec2& getPillowStartPosition() const { return pillow_start_position_; }
    float getBallMaxSpeed() const { return ball_max_speed_; }
    engine::PhysicsWorld* getPhysicsWorld() const { return physics_world_; }

protected:
    PingPongVirus();
    ~PingPongVirus() override;

    void createHearts();
    void initGame();
    void createTeeths();
    void touchForPillow();
    void createTeethMain();
    void createTeethClone();
    void createVirus();
    void moveForVirus();
    void startAddForce();
    void jointForTeeth();

private:
    void addTimerNode();
    void addBackground();
    void addBackButton();
    void addHeartBar();
    void addWalls();
    void addPillow();
    void addBottomSensor();
    void registerContacts();
    void giveToothBody(engine::Sprite* tooth) const;

    bool onPillowTouchBegan(engine::Touch* touch, engine::Event* event);
    void onPillowTouchMoved(engine::Touch* touch, engine::Event* event);

    void knockOut(engine::Node* virus);
    void bounceOnPillow();
    void loseBall();
    void fillGap(engine::Node* shadow);
    // Ball stopped, hidden and put back above the pillow, which goes home too.
    void holdBall(bool hide);
    void showBall(bool shown);
    void relaunch();
    void winGame();

    engine::PhysicsWorld* physics_world_ = nullptr;
    bool is_game_ended_ = false;
    engine::Sprite* timer_node_ = nullptr;
    bool is_started_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::Sprite* heart_bar_ = nullptr;
    int max_hearts_ = kMaxHearts;
    int hearts_ = kMaxHearts;
    std::vector<engine::Sprite*> heart_sprites_;
    int level_ = 1;
    int number_of_gaps_ = 1;
    int filled_gaps_ = 0;
    int filled_slot_ = 0;
    bool can_fill_ = true;
    float teeth_gap_ = 5;
    int number_of_teeth_ = kNumberOfTeeth;
    std::vector<engine::Sprite*> teeth_;
    std::vector<engine::Sprite*> gap_shadows_;
    engine::Sprite* wall_node_ = nullptr;
    engine::Sprite* pillow_ = nullptr;
    engine::Vec2 pillow_start_position_;
    engine::SkeletonAnimation* pillow_skeleton_ = nullptr;
    engine::Sprite* teeth_main_ = nullptr;
    float ball_max_speed_ = 2000;
    engine::Vec2 ball_start_position_;
    engine::Sprite* teeth_clone_ = nullptr;
    engine::Sprite* bottom_sensor_ = nullptr;
    engine::PhysicsBody* ball_body_ = nullptr;
    int clone_z_order_ = 5;
    float impulse_factor_ = 4.0f;
    engine::SkeletonAnimation* ball_skeleton_ = nullptr;
    engine::SkeletonAnimation* clone_skeleton_ = nullptr;
    engine::Sprite* left_hand_ = nullptr;
    engine::Sprite* right_hand_ = nullptr;
    bool is_win_ = false;
    std::vector<std::string> virus_skins_{"Yellow", "Purple", "Green"};
    std::vector<VirusPingPong*> viruses_;
    std::vector<int> virus_groups_;
    std::vector<int> group_directions_;
    std::vector<int> group_durations_;
    std::vector<int> virus_slots_;
    float virus_gap_ = 10;
    bool hands_pinned_ = false;
};
