#pragma once

#include <string>

#include "base/Vec2.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "services/AdsScene.h"
#include "stage/StageFace.h"

namespace engine {
class ClippingNode;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
class Button;
}  // namespace engine

// The first scene of a braces run: the patient with one or both arches
// crooked (drawn here into Lib::number_of_band_teeth) and an X-ray monitor at
// the bottom. Its button switches the X-ray on; dragged up over the mouth the
// monitor shows the X-ray of the teeth behind it through a moving stencil and
// snaps into place, where a laser sweeps while a 5 s clock runs. The clock's
// tick, or a tap on the placed monitor (through an interstitial, 1 s later),
// leads to the glue scene; only the first of the two does.
class XRayBandTeeth : public AdsScene, public StageSceneHooks {
public:
    static constexpr float kTargetY = 565;
    static constexpr float kSnapMargin = 25;
    static constexpr float kScanSeconds = 5;
    static constexpr float kSkipDelay = 1;
    static constexpr int kMonitorZ = 500;
    static constexpr int kViewZ = 450;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(XRayBandTeeth)

    bool init() override;
    std::string getClassName() const override { return "XRayBandTeeth"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::XRayBandTeeth; }

    void settingXray();
    void touchForXRay();
    void actionXRay();
    void prepareNextStage();
    void showTickDone();
    void nextToGlueBandTeeth();

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const { return face_; }
    engine::Sprite* getMonitor() const { return monitor_; }
    engine::Sprite* getViewShape() const { return view_shape_; }
    engine::Sprite* getXRayPicture() const { return xray_picture_; }
    engine::Sprite* getLaser() const { return laser_; }
    engine::Sprite* getArrow() const { return arrow_; }
    engine::Button* getXRayButton() const { return xray_button_; }
    engine::ProgressTimer* getClock() const { return clock_; }
    float getMonitorOffset() const { return monitor_offset_; }
    float getMonitorTarget() const;
    bool isXRayOn() const { return xray_on_; }
    bool isMonitorPlaced() const { return monitor_placed_; }
    bool isNextRequested() const { return next_requested_; }
    int getScanSound() const { return scan_sound_; }

protected:
    XRayBandTeeth();
    ~XRayBandTeeth() override;

private:
    void addBackdrop();
    void addMonitor();
    void addView();
    void addArrowAndFoot();
    void addXRayButton();
    bool onMonitorBegan(engine::Touch* touch);
    void onMonitorMoved(engine::Touch* touch);
    void onMonitorEnded();
    void placeMonitor();
    void skipScan();
    void followMonitor();
    void stopScanSound();
    void logEvent(const char* name) const;

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    StageFace face_;
    bool touch_free_ = true;
    bool next_requested_ = false;
    bool button_pressed_ = false;
    bool xray_on_ = false;
    bool drag_enabled_ = true;
    bool monitor_placed_ = false;
    bool leaving_ = false;
    float monitor_offset_ = 0;
    float monitor_start_y_ = 0;
    int scan_sound_ = -1;
    engine::ClippingNode* view_ = nullptr;
    engine::Sprite* view_shape_ = nullptr;
    engine::Sprite* view_backdrop_ = nullptr;
    engine::Sprite* xray_picture_ = nullptr;
    engine::Sprite* monitor_ = nullptr;
    engine::Sprite* dark_screen_ = nullptr;
    engine::Sprite* monitor_foot_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::Sprite* laser_ = nullptr;
    engine::Vec2 laser_rest_;
    engine::Button* xray_button_ = nullptr;
    engine::Sprite* clock_back_ = nullptr;
    engine::Sprite* tick_ = nullptr;
    engine::ProgressTimer* clock_ = nullptr;

    // The progress as "XRayBandTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
