#pragma once

#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "braces/BandGameOwner.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "pieces/GluePickerOwner.h"
#include "services/AdsScene.h"
#include "stage/NextStageButton.h"
#include "stage/StageFace.h"

namespace engine {
class Button;
class EventCustom;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class OverwriteRenderTexture;
class PopupBandTeethGame;
class PopupGlueBandTeeth;

// The second braces scene: a glue blob on every crooked tooth, each ringed by
// an outline drawn into a guide texture. The player picks a glue design, then
// drags the glue tool; its tip erases the outlines. When at most 5 % of the
// outline pixels are left the bracket-fitting game opens over the scene; once
// it is done, small brackets sit on the braced teeth and the next button
// leads, after an interstitial, to the wire scene.
class GlueBandTeeth : public AdsScene, public StageSceneHooks, public GluePickerOwner, public BandGameOwner {
public:
    static constexpr float kToolDelay = 1;
    static constexpr float kFlightSeconds = 1;
    static constexpr float kGameDelay = 2;
    static constexpr float kNextDelay = 2;
    static constexpr int kBlobZ = 400;
    static constexpr int kGuideZ = 450;
    static constexpr int kBracketZ = 450;
    static constexpr int kToolZ = 500;
    static constexpr int kPopupZ = 1000;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(GlueBandTeeth)

    bool init() override;
    std::string getClassName() const override { return "GlueBandTeeth"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::GlueBandTeeth; }
    void showPopupNetWork() override;
    void showPopupFailAds() override;

    // The glue picker's side.
    void glue(std::string name) override;
    void closePopupGlue() override;
    // The bracket game's side: every bracket is fitted.
    void doneGame() override;

    void touchForToolGlue();
    void getTotalCountPixel();
    bool myIsDataClearByCountPixcel(engine::RenderTexture* renderTexture);
    void setPopupBandTeethGame();
    void createPopupBandTeethGame();
    void enableTouchOnTool() { tool_ready_ = true; }
    void createNextStageButton();
    void nextToFinalBandTeeth();

    const StageSceneParts& getParts() const { return parts_; }
    const StageFace& getFace() const { return face_; }
    OverwriteRenderTexture* getGuide() const { return guide_; }
    const engine::RefVector<engine::Sprite>& getBlobs() const { return blobs_; }
    const engine::RefVector<engine::Sprite>& getSmallBrackets() const { return small_brackets_; }
    engine::Sprite* getTool() const { return tool_; }
    engine::Sprite* getTipMarker() const { return tip_marker_; }
    const engine::Vec2& getToolHome() const { return tool_home_; }
    PopupGlueBandTeeth* getGluePicker() const { return glue_picker_; }
    PopupBandTeethGame* getBandGame() const { return band_game_; }
    engine::Button* getInfoButton() const { return info_button_; }
    const NextStageButton& getNextButton() const { return next_; }
    bool isToolReady() const { return tool_ready_; }
    bool isPickerOpened() const { return picker_opened_; }
    bool isGlued() const { return glued_; }
    bool isStepFinished() const { return step_finished_; }
    int getBaselineCount() const { return baseline_count_; }
    int getRemainingCount() const { return remaining_count_; }

protected:
    GlueBandTeeth();
    ~GlueBandTeeth() override;

private:
    void addInfoButton();
    void addArchAndGuide();
    void addGlueOnTooth(int tooth, const engine::Vec2& place);
    void addTool();
    bool onToolBegan(engine::Touch* touch);
    void onToolMoved(engine::Touch* touch);
    void onToolEnded();
    void eraseUnderTip();
    void showGluePicker();
    void logEvent(const char* name) const;

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    StageFace face_;
    bool tool_ready_ = false;
    bool step_finished_ = false;
    bool picker_opened_ = false;
    bool glued_ = false;
    engine::Sprite* start_placeholder_ = nullptr;
    OverwriteRenderTexture* guide_ = nullptr;
    float guide_left_ = 0;
    float guide_bottom_ = 0;
    engine::RefVector<engine::Sprite> blobs_;
    engine::RefVector<engine::Sprite> outlines_;
    engine::RefVector<engine::Sprite> eraser_stamps_;
    engine::RefVector<engine::Sprite> small_brackets_;
    engine::Sprite* tool_ = nullptr;
    engine::Sprite* tip_marker_ = nullptr;
    engine::Vec2 tool_home_;
    PopupGlueBandTeeth* glue_picker_ = nullptr;
    engine::Button* info_button_ = nullptr;
    int baseline_count_ = 0;
    int remaining_count_ = 0;
    PopupBandTeethGame* band_game_ = nullptr;
    NextStageButton next_;

    // The progress as "GlueBandTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
