#pragma once

#include <string>
#include <vector>

#include "base/Size.h"
#include "minigames/MiniGameScene.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class Event;
class EventListenerTouchOneByOne;
class Layer;
class Node;
class PhysicsContact;
class PhysicsWorld;
class Scene;
class Sprite;
class TextBMFont;
class Touch;
}  // namespace engine

// The tower-stacking mini-game: a crane swings a hook with a tooth block; a
// tap drops it onto the tower under physics gravity. The first contact of a
// drop scores a floor: the crane, the tap area and the camera rise a floor
// and the swing quickens. Ten floors win, but play goes on until a block
// falls past the tower onto the dead strip below it. The game steps its
// physics world itself, a fixed step every frame.
class XayThap : public MiniGameScene {
public:
    static constexpr int kGameIndex = 4;
    static constexpr int kTarget = 10;
    static constexpr int kFloorHeight = 151;
    static constexpr int kDeadStripTag = 100;
    static constexpr int kBlockTag = 111;
    static constexpr float kPhysicsStep = 0.015f;
    static const char* const kBestScoreKey;
    static const char* const kShapesFile;

    // The swing time once `floors` floors are scored.
    static float swingTimeAfter(int floors, float current);

    static engine::Scene* createScene();
    static XayThap* create();

    bool init() override;
    std::string getClassName() const override { return "XayThap"; }
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void setOutGame() override;

    bool onContactBegin(engine::PhysicsContact& contact);
    void myUpdatePhysic(float dt);
    static bool nodeIntersectsNode(const engine::Node* a, const engine::Node* b);
    void btnTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    // --- state, for tests ---
    int getFloors() const { return floors_; }
    int getCrateCount() const { return crate_count_; }
    int getDropOffset() const { return drop_offset_; }
    float getSwingTime() const { return swing_time_; }
    int getBlockImage() const { return block_image_; }
    bool isBusy() const { return is_busy_; }
    bool isDead() const { return is_dead_; }
    bool isWon() const { return is_won_; }
    bool isDropScored() const { return is_drop_scored_; }
    float getTowerScale() const { return tower_scale_; }
    const std::vector<engine::Sprite*>& getBlocks() const { return blocks_; }
    const std::vector<engine::Sprite*>& getClouds() const { return clouds_; }
    const std::vector<engine::Sprite*>& getBalloons() const { return balloons_; }
    engine::Sprite* getBonusBalloon() const { return bonus_balloon_; }
    engine::Layer* getWorldLayer() const { return world_layer_; }
    engine::Node* getSceneRoot() const { return scene_root_; }
    engine::Sprite* getBaseBlock() const { return base_block_; }
    engine::Sprite* getHook() const { return hook_; }
    engine::Sprite* getHangingBlock() const { return hanging_block_; }
    engine::Node* getCrane() const { return crane_; }
    engine::Sprite* getTapArea() const { return tap_area_; }
    engine::Sprite* getCamera() const { return camera_; }
    engine::Sprite* getCheckStrip() const { return check_strip_; }
    engine::Sprite* getDeadStrip() const { return dead_strip_; }
    engine::Button* getRestartButton() const { return restart_button_; }
    engine::Button* getBackButton() const { return back_button_; }
    engine::Node* getScorePanel() const { return score_panel_; }
    engine::TextBMFont* getScoreLabel() const { return score_label_; }
    engine::PhysicsWorld* getPhysicsWorld() const;

protected:
    XayThap();
    ~XayThap() override;

    void createContent();
    void createToy();
    // One dropped block; false (the block taken away again) when it could
    // not get its body.
    bool createItem();
    void moveForMoc();

private:
    void addBackButton();
    void addWorldLayer();
    void addSceneRoot();
    void addRestartButton();
    void addScorePanel();
    void addBackground();
    void addTapArea();
    void addCamera();
    void addStrips();
    void addBaseBlock();
    void registerContacts();

    bool onTap(engine::Touch* touch, engine::Event* event);
    void scoreFloor();
    void riseOneFloor();
    void showNextBlockLater();
    void endGame();
    void storeBestScore() const;
    void recycleDecor();
    void placeCloud(engine::Sprite* cloud);
    void placeBalloon(engine::Sprite* balloon, int k);
    void placeBonusBalloon();
    std::string blockPicture() const;

    engine::EventListenerTouchOneByOne* touch_listener_ = nullptr;
    int crate_count_ = 0;
    engine::Size visible_size_;
    bool is_busy_ = false;
    bool is_dead_ = false;
    bool is_drop_scored_ = false;
    engine::Sprite* base_block_ = nullptr;
    engine::Sprite* hook_ = nullptr;
    engine::Sprite* hanging_block_ = nullptr;
    engine::Node* crane_ = nullptr;
    engine::Node* drop_marker_ = nullptr;
    float swing_time_ = 3.5f;
    engine::Sprite* bonus_balloon_ = nullptr;
    engine::Button* restart_button_ = nullptr;
    engine::Node* score_panel_ = nullptr;
    engine::TextBMFont* score_label_ = nullptr;
    std::vector<engine::Sprite*> blocks_;
    std::vector<engine::Sprite*> balloons_;
    std::vector<engine::Sprite*> clouds_;
    int drop_offset_ = 0;
    int floors_ = 0;
    engine::Layer* world_layer_ = nullptr;
    engine::Node* scene_root_ = nullptr;
    int block_image_ = 1;
    bool is_won_ = false;
    engine::Button* back_button_ = nullptr;
    float tower_scale_ = 1;
    // Set once the game has ended (dead strip or a quit after the win), so it
    // ends only once.
    bool is_ended_ = false;

    engine::Sprite* tap_area_ = nullptr;
    engine::Sprite* camera_ = nullptr;
    engine::Sprite* check_strip_ = nullptr;
    engine::Sprite* dead_strip_ = nullptr;
};
