#pragma once

#include "minigames/MiniGameStandIn.h"

// The crocodile game. For now a stand-in: background, music, quit
// and the base hooks.
class Crocodile : public MiniGameStandIn {
public:
    static engine::Scene* createScene();
    static Crocodile* create();

protected:
    Crocodile();
    ~Crocodile() override;

    engine::Scene* newScene() const override { return createScene(); }
};
