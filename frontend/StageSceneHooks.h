#pragma once

#include "data/SceneId.h"

// What the in-game menu and the screenshot popup call on the stage scene
// that Lib::id_scene names (StageSceneDispatch). Every stage scene with the
// in-game menu implements it and says which id it answers to, so the menu
// reaches a new stage scene without knowing its class.
class StageSceneHooks {
public:
    virtual ~StageSceneHooks() = default;

    // The id this scene writes into Lib::id_scene when it is built.
    virtual SceneId stageSceneId() const = 0;

    virtual void outGame() = 0;
    virtual void screenShot() = 0;
    virtual void closeSnapshot() = 0;
    virtual void soundOnBg() = 0;
    virtual void soundOffBg() = 0;
};
