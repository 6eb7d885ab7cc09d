#pragma once

#include <string>

#include "services/AdsScene.h"

namespace engine {
class Scene;
}

// The home screen. For now only the scene the loading screen fades to: its
// background on the scene base.
class HomeScene : public AdsScene {
public:
    static engine::Scene* createScene();
    static HomeScene* create();

    bool init() override;
    std::string getClassName() const override { return "HomeScene"; }

protected:
    HomeScene() = default;
};
