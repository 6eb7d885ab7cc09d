#pragma once

#include "data/SceneId.h"

class StageSceneParts;

// What a stage scene's constructor does before anything is built: drops the
// cached textures no node holds, keeps the screen on, writes Lib::id_scene and
// the run state its catalogue row starts (RunStart), then stops the music and
// starts the scene's track when music is on.
//
//   BrushTeeth::BrushTeeth() { StageSceneEntry::enter(SceneId::BrushTeeth, parts_); }
//
// The random source is left alone: it is the engine's seeded one.
class StageSceneEntry {
public:
    static void enter(SceneId id);
    // The same, then the track of the scene catalogue through the parts.
    static void enter(SceneId id, StageSceneParts& parts);
};
