#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "pieces/TreatmentPickerOwner.h"
#include "services/AdsScene.h"
#include "treatment/PatientFace.h"
#include "treatment/ToolHost.h"

namespace engine {
class Button;
class Event;
class EventCustom;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class ParticleRemind;
class PopupFresh;
class PopupTeethSticker;
class PopupUnlock;
class SprayerAndSuction;
class TreatmentTool;

// The treatment scene: the patient on the dental table under the lamp, the
// drawn problems on the mouth with one tool each on the table, the sprayer
// and the suction, the note panel of the run's tools, and the road to the
// next scene once every tool is done. The first drawn tool is locked until a
// rewarded video or a won mini-game unlocks it.
class TreatmentTeeth : public AdsScene, public StageSceneHooks, public TreatmentPickerOwner, public ToolHost {
public:
    static constexpr int z_menu = 450;
    static constexpr int z_note = 460;
    static constexpr int z_character = 10;
    static constexpr int z_eye = 5;
    static constexpr int z_lamp = 15;
    static constexpr int z_table = 350;
    static constexpr int z_mouth = 20;
    static constexpr int z_tongue = 25;
    static constexpr int z_teeth_other = 35;
    static constexpr int kNextButtonZ = 900;
    static constexpr float kDoneDelay = 0.5f;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr int kInMouthEvery = 5;
    static const char* const kMusic;
    static const char* const kNextPlacement;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TreatmentTeeth)

    bool init() override;
    std::string getClassName() const override { return "TreatmentTeeth"; }
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // --- menu hooks, reached through the scene-id dispatch ---
    SceneId stageSceneId() const override { return SceneId::TreatmentTeeth; }
    void soundOnBg() override;
    void soundOffBg() override;
    void soundBg();
    void removeSoundBg();

    // --- the pickers' side (they reach the scene by a checked cast) ---
    void showPopupNetWork() override;
    void showPopupFailAds() override;
    void teethBasic() override;
    void teethViolet() override;
    void teethGreen() override;
    void teethPink() override;
    void teethWhale() override;
    void teethStrawberry() override;
    void teethCream() override;
    void teethDiamond() override;
    void teethFlowerYellow() override;
    void teethDiamondHeart() override;
    void teethPrincess() override;
    void teethSeaunicorn() override;
    void teethStarpink() override;
    void teethGreeneddy() override;
    void teethLemon() override;
    void teethChestnut() override;
    void closePopupTeethSticker() override;
    void fresh(std::string name) override;
    void closePopupFresh() override;

    // --- scene touches and the eyes ---
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void moveForEyes(engine::Touch* touch) override;
    void moveForEyesAt(const engine::Vec2& location);
    void setPositionForEye() override;
    void touchForBgNoTouch();
    void hideMouthChar();

    // --- problem draw ---
    bool checkToolForGame(int kind) const;
    bool checkToolBonus() const;

    // --- tool bar and note panel ---
    void addChildForTool(engine::Sprite* tool) override;
    void setPositionForTool();
    void setNoteForTool();
    // The padlock on the first tool; yFraction 0 puts it on the lower edge.
    void addLockBadge(engine::Sprite* tool, float yFraction) override;
    // Records a problem tool in the row (list_tool) in draw order.
    void appendTool(TreatmentTool* tool) override;
    // The pickers, built hidden by the kinds that need them (the pliers and
    // the tong share the style picker).
    PopupTeethSticker* addPopupTeethSticker() override;
    PopupFresh* addPopupFresh() override;
    // The device's accelerometer, on while the scene is on stage.
    void useAccelerometer() override;

    // --- marks ---
    void createStarTick(const std::string& name);
    void createParticleStar(const engine::Vec2& position);
    void hideStarTick(const std::string& name) override;
    void showAllStarTickDone() override;
    void showTickNote(const std::string& name);
    void showParticleRemind(const engine::RefVector<ParticleRemind>& hints) override;
    void hideParticleRemind(const engine::RefVector<ParticleRemind>& hints) override;
    void showGuideForTool(const std::string& name) override;
    void hideGuide(const std::string& name) override;
    void actionLamp();

    // --- lock and unlock ---
    // The lock test of a problem tool's touch-began: true (the touch is
    // refused and the unlock popup shows) while `name` is the locked tool.
    bool refuseLockedTool(const std::string& name) override;
    void doneUnlock();
    void hideLock();
    void completeUnlock();
    void playMiniGame();

    // --- completion ---
    // The end of a tool's done step, at most once per tool name: the star
    // tick flying to starTarget with its burst at particlePos, the note tick
    // and the count. False when that tool was counted already.
    bool completeTool(const std::string& name, const engine::Vec2& starTarget, const engine::Vec2& particlePos) override;
    void checkDoneGame();
    void doneGame();
    void createNextStageButton();
    void nextToTreatmentInMouth();

    // --- state read by the tools and the tests ---
    engine::Node* toolLayer() override { return this; }
    bool isFirstOfPlainRow(const std::string& name) const override;
    engine::Sprite* getMouth() const override { return face_.getMouth(); }
    // A node that stays on stage and carries the tools' timers.
    engine::Sprite* getHomeButton() const override { return home_button_; }
    engine::Sprite* getMouthArea() const override { return mouth_area_; }
    engine::Sprite* getTable() const override { return face_.getTable(); }
    float getTableHeight() const override { return face_.getTableHeight(); }
    engine::Sprite* getOpacityBg() const { return opacity_bg_; }
    engine::SkeletonAnimation* getCharacter() const { return face_.getCharacter(); }
    engine::Sprite* getPupilLeft() const { return face_.getPupilLeft(); }
    engine::Sprite* getPupilRight() const { return face_.getPupilRight(); }
    const engine::Vec2& getPupilLeftHome() const { return face_.getPupilLeftHome(); }
    const engine::Vec2& getPupilRightHome() const { return face_.getPupilRightHome(); }
    float getEyeRangeX() const { return face_.getEyeRangeX(); }
    float getEyeRangeY() const { return face_.getEyeRangeY(); }
    engine::Sprite* getLampLight() const { return lamp_light_; }
    engine::Button* getLampButton() const { return lamp_button_; }
    engine::Sprite* getNotePanel() const { return note_panel_; }
    engine::Button* getNextButton() const { return next_button_; }
    engine::Sprite* getNextButtonCarrier() const { return next_carrier_; }
    engine::Sprite* getLockBody() const { return lock_body_; }
    engine::Sprite* getLockShackle() const { return lock_shackle_; }
    PopupUnlock* getPopupUnlock() const { return popup_unlock_; }
    bool isUnlockShown() const override;
    PopupTeethSticker* getPopupTeethSticker() const override { return popup_teeth_sticker_; }
    PopupFresh* getPopupFresh() const override { return popup_fresh_; }
    const StageSceneParts& getParts() const { return parts_; }
    SprayerAndSuction* getWaterTools() const { return water_tools_.get(); }
    const std::vector<int>& getProblemKinds() const { return problem_kinds_; }
    int getFirstKind() const { return first_kind_; }
    int getToolTarget() const { return tool_target_; }
    bool isTissueExtra() const { return tissue_extra_; }
    bool isVacuumAdded() const { return vacuum_added_; }
    int getToolsDone() const { return tools_done_; }
    bool isGameFinished() const override { return game_finished_; }
    bool isUnlockDone() const { return unlock_done_; }
    bool canLeave() const { return can_leave_; }
    bool isMusicOn() const { return music_on_; }
    const engine::RefVector<engine::Sprite>& getListTool() const { return list_tool_; }
    // The tool objects of list_tool, index-aligned.
    const std::vector<TreatmentTool*>& getTools() const { return tools_in_row_; }
    TreatmentTool* findTool(const std::string& name) const override;
    const std::vector<engine::Sprite*>& getListGuide() const { return list_guide_; }
    const engine::RefVector<engine::Node>& getListNoteEntry() const { return list_note_entry_; }
    const engine::RefVector<engine::Sprite>& getListStarTick() const override { return list_star_tick_; }
    const engine::RefVector<engine::Sprite>& getListTeethClean() const { return list_teeth_clean_; }
    std::vector<int>& getListTeethUsed() override { return list_teeth_used_; }
    const engine::Vec2& getStarTickTarget() const { return star_tick_target_; }
    const engine::Vec2& getStarParticlePos() const { return star_particle_pos_; }

protected:
    TreatmentTeeth();
    ~TreatmentTeeth() override;

private:
    void buildFace();
    void buildLampAndNotes();
    void buildPopups();
    void addSceneListener();

    // The draw, the set-up of every drawn kind, the clean teeth, the target
    // count and the added vacuum.
    void drawProblems();
    void setUpKind(int kind, bool locked);
    void addCleanTeeth();
    void addVacuumTool();

    void unlockPickedItems();
    void restartMusicAfterReturn();
    void hidePicker(engine::Node* picker);

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    PatientFace face_;
    bool music_on_ = false;
    int music_id_ = 0;
    int char_index_ = 0;
    bool game_finished_ = false;
    bool unlock_done_ = false;
    bool can_leave_ = true;
    bool uses_accelerometer_ = false;
    bool next_button_style_ = false;
    std::vector<int> problem_kinds_;
    int first_kind_ = 0;
    int tool_target_ = 0;
    bool tissue_extra_ = false;
    bool vacuum_added_ = false;
    int tools_done_ = 0;
    std::set<std::string> tools_counted_;

    std::vector<std::unique_ptr<TreatmentTool>> tools_;
    std::vector<TreatmentTool*> tools_in_row_;
    std::unique_ptr<SprayerAndSuction> water_tools_;
    engine::RefVector<engine::Sprite> list_tool_;
    std::vector<engine::Sprite*> list_guide_;
    engine::RefVector<engine::Node> list_note_entry_;
    std::vector<int> list_teeth_used_;
    engine::RefVector<engine::Sprite> list_teeth_clean_;
    engine::RefVector<engine::Sprite> list_star_tick_;
    engine::Vec2 star_tick_target_;
    engine::Vec2 star_particle_pos_;

    PopupTeethSticker* popup_teeth_sticker_ = nullptr;
    PopupFresh* popup_fresh_ = nullptr;
    PopupUnlock* popup_unlock_ = nullptr;
    engine::Sprite* lock_body_ = nullptr;
    engine::Sprite* lock_shackle_ = nullptr;

    engine::Sprite* home_button_ = nullptr;
    engine::Sprite* opacity_bg_ = nullptr;
    engine::Sprite* lamp_ = nullptr;
    engine::Sprite* lamp_light_ = nullptr;
    engine::Button* lamp_button_ = nullptr;
    engine::Sprite* note_panel_ = nullptr;
    engine::Sprite* mouth_area_ = nullptr;
    engine::Button* next_button_ = nullptr;
    engine::Sprite* next_carrier_ = nullptr;
};
