#pragma once

#include "minigames/MiniGameStandIn.h"

// The ping-pong game. For now a stand-in: background, music, quit
// and the base hooks.
class PingPongVirus : public MiniGameStandIn {
public:
    static engine::Scene* createScene();
    static PingPongVirus* create();

protected:
    PingPongVirus();
    ~PingPongVirus() override;

    engine::Scene* newScene() const override { return createScene(); }
};
