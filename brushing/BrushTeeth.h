#pragma once

#include <string>

#include "frontend/StageSceneParts.h"
#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The brushing scene: for now only its background, the in-game menu with its popups
// and its track, so that the front end's roads lead here.
class BrushTeeth : public AdsScene {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(BrushTeeth)

    bool init() override;
    std::string getClassName() const override { return "BrushTeeth"; }

    // Reached through the scene-id dispatch (id 4).
    void outGame();
    void screenShot();
    void closeSnapshot();
    void soundOnBg();
    void soundOffBg();

    const StageSceneParts& getParts() const { return parts_; }

protected:
    BrushTeeth();
    ~BrushTeeth() override;

private:
    StageSceneParts parts_;
};
