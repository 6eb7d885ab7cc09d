#pragma once

#include <string>

#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The X-ray scene, first of the braces stage: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class XRayBandTeeth : public AdsScene, public StageSceneHooks {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(XRayBandTeeth)

    bool init() override;
    std::string getClassName() const override { return "XRayBandTeeth"; }

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::XRayBandTeeth; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;

    const StageSceneParts& getParts() const { return parts_; }

protected:
    XRayBandTeeth();
    ~XRayBandTeeth() override;

private:
    StageSceneParts parts_;
};
