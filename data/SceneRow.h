#pragma once

#include <string>

#include "base/Vec2.h"
#include "data/SceneId.h"

namespace engine {
class Scene;
}  // namespace engine

// One row of the scene catalogue (services/SceneCatalogue.h): everything a
// game scene is known by besides its own class. Positions are design px
// offsets, z-orders are local z-orders on the scene layer.

// What a scene is made with. Only the photo studio reads anything: a second
// studio of the same run shows the rewards the first one granted.
struct SceneStart {
    bool grant_rewards = true;
};
using SceneFactory = engine::Scene* (*)(const SceneStart&);

// The background track and its volume. The decoration scene and the photo
// studio pick their track by the run's kind (Lib::index_stage: 0 brushing,
// 1 treatment, 2 braces): their row has three.
struct StageTrack {
    std::string path;
    float volume = 0.8f;
};
struct SceneTracks {
    StageTrack brushing;
    StageTrack treatment;
    StageTrack braces;
};

// The patient's body at (W/2 + dx * s, dy * s): a character not named takes
// the standard place; PRINCESS changes only y. Scenes without a face have
// (0, 0) everywhere.
struct BodyPlaces {
    engine::Vec2 standard;
    engine::Vec2 james;
    engine::Vec2 santa;
    float princess_y = 0;
};

// The z ladder. The face layers are the same in every face scene; table, menu
// and popups vary (-1: the scene has none or places it itself). Notices are
// the no-network and no-ad popups.
struct StageLayerZ {
    int body = 10;
    int eyes = 5;
    int mouth = 20;
    int tongue = 25;
    int water = 30;
    int side_teeth = 35;
    int table = -1;
    int menu = -1;
    int popups = -1;
    int notices = -1;
};

// The run state a scene's constructor starts (StageSceneEntry): a brushing or
// braces run resets the stage plan, the done flag and the replaced-teeth
// records; the decoration scene clears the music-restart flag; the photo
// studio sets the done flag.
enum class RunStart { None, BrushingRun, BracesRun, ClearMusicRestart, MarkRunDone };

struct SceneRow {
    SceneId id;
    SceneFactory make;
    SceneTracks tracks;
    BodyPlaces body;
    StageLayerZ z;
    RunStart run_start = RunStart::None;
    // Whether the in-game menu and the screenshot popup reach the scene
    // (StageSceneHooks).
    bool menu_hooks = false;
};
