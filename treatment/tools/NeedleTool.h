#pragma once

#include "base/RefVector.h"
#include "treatment/TreatmentTool.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

#include "pieces/NeedleAcne.h"

// The needle (kind 0): three or four acne spots on the gums. A syringe whose
// tip meets a spot's centre dot locks there and gives way to the action
// syringe with a bobbing arrow; a tap on it drains the spot (blood and
// plunger for 1 s, the spot shrinking) and the syringe flies home, where the
// done check runs.
class NeedleTool : public TreatmentTool {
public:
    static constexpr float kDrainSeconds = 1.0f;
    static constexpr float kResetDelay = 0.5f;
    static constexpr float kSwapDelay = 1.3f;
    static constexpr float kRearmDelay = 2.3f;
    static constexpr float kPlungerPull = 55;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    void checkNeedleDone();
    bool isCheckNeedleDone() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    bool onActionBegan(engine::Touch* touch, engine::Event* event);
    void onActionEnded(engine::Touch* touch, engine::Event* event);

    bool isPlaced() const { return placed_; }
    int getAcneIndex() const { return acne_index_; }
    const engine::RefVector<NeedleAcne>& getSpots() const { return spots_; }
    const engine::RefVector<engine::Sprite>& getDots() const { return dots_; }
    engine::Sprite* getActionSyringe() const { return action_; }
    engine::Sprite* getActionMarker() const;
    engine::Sprite* getActionPlunger() const { return action_plunger_; }
    engine::ProgressTimer* getBlood() const { return blood_; }
    engine::Sprite* getArrow() const { return arrow_; }

protected:
    bool showsHintOnPickUp() const override { return true; }
    bool testsHitsOnMove() const override { return true; }
    int targetCount() const override;
    engine::Node* targetAt(int index) const override;
    bool isTargetOpen(int index) const override;
    void hitTarget(int index) override;

private:
    void addSpots();
    void addActionSyringe();
    void touchForNeedleAction();
    void rearmAction();

    engine::RefVector<NeedleAcne> spots_;
    engine::RefVector<engine::Sprite> dots_;
    engine::Sprite* plunger_ = nullptr;
    engine::Sprite* action_ = nullptr;
    engine::Sprite* action_plunger_ = nullptr;
    engine::ProgressTimer* blood_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    int acne_index_ = 0;
    bool placed_ = false;
};
