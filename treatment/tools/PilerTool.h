#pragma once

#include "treatment/tools/ToothPullingTool.h"

namespace engine {
struct Acceleration;
}  // namespace engine

class PopupShakeDevice;

// The pliers (kind 1): broken teeth. A drag that brings the tip onto a
// broken tooth grips it: the pliers sit on the tooth at its grip offset,
// tilted like it, and the style picker opens without its close button, so a
// style must be chosen. Each grip takes a new reference for the shake
// detector and arms it 2 s later; a shake of more than 1 g on x or y opens
// the picker again.
class PilerTool : public ToothPullingTool {
public:
    static constexpr float kArmDelay = 2.0f;
    static constexpr double kShakeThreshold = 1.0;  // g
    static const char* const kIdle;
    static const char* const kAction;

    using ToothPullingTool::ToothPullingTool;

    void setUp(bool locked) override;

    void OnAcceleration(engine::Acceleration* sample, engine::Event* event);
    void enableShake() { shake_enabled_ = true; }
    void doneForTool() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    PopupShakeDevice* getShakePopup() const { return popup_shake_; }
    bool isShakeEnabled() const { return shake_enabled_; }
    bool isWaitingForFirstSample() const { return shake_first_pending_; }

protected:
    bool isTargetEnabled(int index) const override;

private:
    void grip(int index);

    PopupShakeDevice* popup_shake_ = nullptr;
    std::vector<bool> enabled_;
    bool shake_first_pending_ = false;
    float shake_first_x_ = 0;
    float shake_first_y_ = 0;
    bool shake_enabled_ = false;
};
