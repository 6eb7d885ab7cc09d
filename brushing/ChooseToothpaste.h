#pragma once

#include <string>

#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The toothpaste scene, first of the brushing stage: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class ChooseToothpaste : public AdsScene, public StageSceneHooks {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ChooseToothpaste)

    bool init() override;
    std::string getClassName() const override { return "ChooseToothpaste"; }

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::ChooseToothpaste; }
    void outGame() override;
    void screenShot() override;
    void closeSnapshot() override;
    void soundOnBg() override;
    void soundOffBg() override;
    void showPopupNetWork();
    void showPopupFailAds();

    const StageSceneParts& getParts() const { return parts_; }

protected:
    ChooseToothpaste();
    ~ChooseToothpaste() override;

private:
    StageSceneParts parts_;
};
