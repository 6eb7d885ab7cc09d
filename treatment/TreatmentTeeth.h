#pragma once

#include <string>

#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The treatment scene, first of the treatment stage: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class TreatmentTeeth : public AdsScene, public StageSceneHooks {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TreatmentTeeth)

    bool init() override;
    std::string getClassName() const override { return "TreatmentTeeth"; }

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::TreatmentTeeth; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;
    void showPopupNetWork();
    void showPopupFailAds();

    const StageSceneParts& getParts() const { return parts_; }

protected:
    TreatmentTeeth();
    ~TreatmentTeeth() override;

private:
    StageSceneParts parts_;
};
