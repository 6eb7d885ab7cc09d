#pragma once

#include "data/SceneId.h"

class StageSceneParts;

// What the in-game menu and the screenshot popup call on the stage scene
// that Lib::id_scene names (StageSceneDispatch). Every stage scene with the
// in-game menu implements it and says which id it answers to, so the menu
// reaches a new stage scene without knowing its class. The hooks do what the
// scene's shared parts do; a scene overrides only a hook that does more.
class StageSceneHooks {
public:
    virtual ~StageSceneHooks() = default;

    // The id this scene writes into Lib::id_scene when it is built.
    virtual SceneId stageSceneId() const = 0;

    virtual void outGame();
    virtual void screenShot();
    virtual void closeSnapshot();
    virtual void soundOnBg();
    virtual void soundOffBg();

protected:
    // The menu, popups and music the hooks act on.
    virtual StageSceneParts& stageParts() = 0;
};
