#pragma once

#include <string>

#include "base/Vec2.h"
#include "data/SceneId.h"

// What the eight stage scenes of the brushing, braces and decoration stages
// differ in: their track, where the patient stands and the z-orders of their
// layers. Positions are design px offsets, z-orders are local z-orders on the
// scene layer.

// The background track and its volume. The decoration scene and the photo
// studio pick their track by the run's kind (Lib::index_stage: 0 brushing,
// 1 treatment, 2 braces); the others ignore it.
struct StageTrack {
    std::string path;
    float volume = 0.8f;
};
StageTrack stageTrackOf(SceneId scene, int indexStage);

// The patient's body at (W/2 + dx * s, dy * s): the returned (dx, dy) for a
// character name of LIST_CHARACTER. Scenes without a face get (0, 0).
engine::Vec2 stageBodyPlaceOf(SceneId scene, const std::string& character);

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
StageLayerZ stageLayerZOf(SceneId scene);
