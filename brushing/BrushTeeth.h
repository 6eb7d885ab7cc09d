#pragma once

#include <string>

#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The brushing scene: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class BrushTeeth : public AdsScene, public StageSceneHooks {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(BrushTeeth)

    bool init() override;
    std::string getClassName() const override { return "BrushTeeth"; }

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::BrushTeeth; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;

    const StageSceneParts& getParts() const { return parts_; }

protected:
    BrushTeeth();
    ~BrushTeeth() override;

private:
    StageSceneParts parts_;
};
