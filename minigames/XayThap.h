#pragma once

#include "minigames/MiniGameStandIn.h"

// The tower game. For now a stand-in: background, music, quit
// and the base hooks.
class XayThap : public MiniGameStandIn {
public:
    static engine::Scene* createScene();
    static XayThap* create();

protected:
    XayThap();
    ~XayThap() override;

    engine::Scene* newScene() const override { return createScene(); }
};
