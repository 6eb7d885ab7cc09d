#pragma once

#include <string>

#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The tooth-painting scene: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class PaintTeeth : public AdsScene {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(PaintTeeth)

    bool init() override;
    std::string getClassName() const override { return "PaintTeeth"; }

    // Reached through the scene-id dispatch (id 10).
    void outGame();
    void screenShot();
    void closeSnapshot();
    void soundOnBg();
    void soundOffBg();
    void showPopupNetWork();
    void showPopupFailAds();

    const StageSceneParts& getParts() const { return parts_; }

protected:
    PaintTeeth();
    ~PaintTeeth() override;

private:
    StageSceneParts parts_;
};
