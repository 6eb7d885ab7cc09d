#pragma once

#include <string>

#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The bracket-gluing scene: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class GlueBandTeeth : public AdsScene, public StageSceneHooks {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(GlueBandTeeth)

    bool init() override;
    std::string getClassName() const override { return "GlueBandTeeth"; }

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::GlueBandTeeth; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;
    void showPopupNetWork();
    void showPopupFailAds();

    const StageSceneParts& getParts() const { return parts_; }

protected:
    GlueBandTeeth();
    ~GlueBandTeeth() override;

private:
    StageSceneParts parts_;
};
