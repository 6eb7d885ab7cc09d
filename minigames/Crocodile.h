#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "minigames/MiniGameScene.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class Event;
class EventListenerTouchOneByOne;
class Label;
class Layer;
class Node;
class ParticleSystemQuad;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The crocodile-teeth game: three of the ten teeth flash red and seven green
// for a second; the player presses the seven green ones from memory. Each
// right press sends the hand to the tooth; one red press wakes the crocodile,
// which bites, and the game is lost. A first-visit guide explains the rule and
// can be reopened. The game keeps running under the leave-game popup.
class Crocodile : public MiniGameScene {
public:
    static constexpr int kGameIndex = 6;
    static constexpr int kToothCount = 10;
    static constexpr int kWrongCount = 3;
    static constexpr int kTarget = 7;
    static const char* const kGuideKey;

    // The game's own layout scale of a visible size.
    static float layoutScaleFor(const engine::Size& visible);

    static engine::Scene* createScene();
    static Crocodile* create();

    bool init() override;
    std::string getClassName() const override { return "Crocodile"; }

    void createContent();
    void createGui();
    void activeGui();
    void hideGui();
    void showSpBegin();
    void onChangedButton(engine::Ref* sender, engine::Widget::TouchEventType type);
    void isWrong(const std::string& name, const engine::Vec2& position);
    void isLose();
    void isRight(engine::Sprite* tooth);
    void setScore();
    void isWin();
    // Ends the game into the win or the game-over popup; once, and not after
    // the player left through the quit popup.
    void setDoneGame();

    // Opens the leave-game popup over the running game (no freeze).
    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void resumeGame() override {}
    void setOutGame() override { setDoneGame(); }

    // The guide's shadow takes the touches while the guide is shown.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- state, for tests ---
    int getRightCount() const { return right_count_; }
    bool isBusy() const { return is_busy_; }
    bool isWinFlag() const { return is_win_; }
    bool isEnded() const { return is_ended_; }
    float getLayoutScale() const { return layout_scale_; }
    const std::vector<int>& getTargetOrder() const { return target_order_; }
    const std::vector<engine::Sprite*>& getToothSprites() const { return tooth_sprites_; }
    const std::vector<engine::Button*>& getToothButtons() const { return tooth_buttons_; }
    engine::Node* getSceneRoot() const { return scene_root_; }
    engine::Node* getGuideLayer() const { return guide_layer_; }
    engine::Sprite* getShadow() const { return shadow_; }
    engine::Button* getGuideButton() const { return guide_button_; }
    engine::Button* getBackButton() const { return back_button_; }
    engine::Sprite* getBubble() const { return bubble_; }
    engine::ParticleSystemQuad* getLastBurst() const { return last_burst_; }
    engine::Label* getScoreLabel() const { return score_label_; }
    engine::Node* getHand() const { return hand_; }

protected:
    Crocodile();
    ~Crocodile() override;

private:
    void addGuideLayer();
    void addSceneRoot();
    void addBubble();
    void addToothButtons();
    void drawTargetOrder();
    void addBackButton();
    void addGuideButton();
    void addScorePanel();
    void pressRight(engine::Button* button, engine::Node* tooth, engine::Sprite* toothSprite);
    void pressWrong(const std::string& name, engine::Node* tooth);
    void burstBubble();
    void resetBubble();
    void bite(float rotation, const engine::Vec2& position);
    void disableToothButtons();
    void runLater(float seconds, const std::function<void()>& fn);
    bool isWrongTooth(const std::string& name) const;
    engine::Node* handChild(const char* name) const;
    engine::Node* rootChild(const std::string& name) const;
    engine::Vec2 inLayer(const engine::Node* node) const;
    bool hasLeft() const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> guide_listener_;
    engine::Label* score_label_ = nullptr;
    int right_count_ = 0;
    bool is_busy_ = false;
    engine::Node* scene_root_ = nullptr;
    std::vector<engine::Sprite*> tooth_sprites_;
    std::vector<engine::Button*> tooth_buttons_;
    std::vector<int> target_order_;
    engine::RefPtr<engine::ParticleSystemQuad> last_burst_;
    engine::Layer* guide_layer_ = nullptr;
    engine::Button* guide_button_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    int guide_counter_ = 0;
    bool is_win_ = false;
    float layout_scale_ = 1;
    engine::Size visible_size_;

    engine::Button* back_button_ = nullptr;
    engine::Sprite* shadow_ = nullptr;
    engine::Node* hand_ = nullptr;
    float bubble_x_ = 620;
    bool is_ended_ = false;
    bool has_left_ = false;
};
