#pragma once

#include <string>

#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The wire-and-bands scene: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class FinalBandTeeth : public AdsScene {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FinalBandTeeth)

    bool init() override;
    std::string getClassName() const override { return "FinalBandTeeth"; }

    // Reached through the scene-id dispatch (id 9).
    void outGame();
    void screenShot();
    void closeSnapshot();
    void soundOnBg();
    void soundOffBg();
    void showPopupNetWork();
    void showPopupFailAds();

    const StageSceneParts& getParts() const { return parts_; }

protected:
    FinalBandTeeth();
    ~FinalBandTeeth() override;

private:
    StageSceneParts parts_;
};
