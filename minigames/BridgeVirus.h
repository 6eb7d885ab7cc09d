#pragma once

#include "minigames/MiniGameStandIn.h"

// The bridge game. For now a stand-in: background, music, quit
// and the base hooks.
class BridgeVirus : public MiniGameStandIn {
public:
    static engine::Scene* createScene();
    static BridgeVirus* create();

protected:
    BridgeVirus();
    ~BridgeVirus() override;

    engine::Scene* newScene() const override { return createScene(); }
};
