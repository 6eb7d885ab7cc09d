#pragma once

#include <string>

#include "minigames/MiniGameScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The claw game: for now its background, its quit button and the hooks the
// leave-game popup calls.
class CatchVirut : public MiniGameScene {
public:
    static engine::Scene* createScene();
    static CatchVirut* create();

    bool init() override;
    std::string getClassName() const override { return "CatchVirut"; }

    void soundBg() override;
    void soundOffBg() override;
    void resumeGame() override;
    void setOutGame() override;

    // Stops the game's actions and listeners and drops unused textures.
    void removeTexture();

protected:
    CatchVirut() = default;
    ~CatchVirut() override;
};
