#pragma once

#include "minigames/MiniGameStandIn.h"

// The flappy game (it has no quit control). For now a stand-in: background,
// music and the base hooks.
class FlaplyVirut : public MiniGameStandIn {
public:
    static engine::Scene* createScene();
    static FlaplyVirut* create();

protected:
    FlaplyVirut();
    ~FlaplyVirut() override;

    engine::Scene* newScene() const override { return createScene(); }
};
