#pragma once

#include <string>

#include "base/RefVector.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"
#include "treatment/PatientFace.h"

namespace engine {
class Button;
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class PopupTreatmentInMouth;

// The close-up second step of the treatment: the same patient with the teeth
// as the first step left them (the replaced and styled ones included) and a
// lamp at the lower left. Dragging the lamp's tip onto the mouth opens the
// close-up popup; when the popup ends, a next button leads to decoration.
class TreatmentInMouth : public AdsScene, public StageSceneHooks {
public:
    static constexpr int z_menu = 600;
    static constexpr int z_lamp = 500;
    static constexpr int z_popup = 1000;
    static constexpr int kNextButtonZ = 1500;
    static constexpr float kLampRightmost = 505;
    static const char* const kMusic;
    static const char* const kNextPlacement;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TreatmentInMouth)

    bool init() override;
    std::string getClassName() const override { return "TreatmentInMouth"; }

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::TreatmentInMouth; }

    // Called by the popup when the close-up treatment ends.
    void doneGame();
    void createNextStageButton();
    void nextToPainTeeth();

    // The lamp's touch phases, bound by touchForLamp.
    bool onLampBegan(engine::Touch* touch, engine::Event* event);
    void onLampMoved(engine::Touch* touch, engine::Event* event);

    const StageSceneParts& getParts() const { return parts_; }
    const PatientFace& getFace() const { return face_; }
    PopupTreatmentInMouth* getPopup() const { return popup_in_mouth_; }
    engine::Sprite* getLamp() const { return lamp_; }
    engine::Sprite* getLampLight() const { return lamp_light_; }
    engine::Sprite* getLampTarget() const { return lamp_target_; }
    engine::Button* getNextButton() const { return next_button_; }
    const engine::RefVector<engine::Sprite>& getListTeethClean() const { return list_teeth_clean_; }
    bool isPopupOpened() const { return popup_opened_; }
    bool isTreatmentFinished() const { return treatment_finished_; }
    bool canLeave() const { return can_leave_; }
    bool hasSpecialTeeth() const { return has_special_teeth_; }

protected:
    TreatmentInMouth();
    ~TreatmentInMouth() override;

private:
    void addTeeth();
    void addLamp();
    void touchForLamp();
    void addSceneListener();

    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    PatientFace face_;
    bool can_leave_ = true;
    bool next_button_style_ = false;
    bool treatment_finished_ = false;
    bool has_special_teeth_ = false;
    bool popup_opened_ = false;
    PopupTreatmentInMouth* popup_in_mouth_ = nullptr;
    engine::Sprite* home_button_ = nullptr;
    engine::Sprite* lamp_target_ = nullptr;
    engine::Sprite* lamp_ = nullptr;
    engine::Sprite* lamp_tip_ = nullptr;
    engine::Sprite* lamp_light_ = nullptr;
    engine::Button* next_button_ = nullptr;
    engine::Sprite* next_carrier_ = nullptr;
    engine::RefVector<engine::Sprite> list_teeth_clean_;
};
