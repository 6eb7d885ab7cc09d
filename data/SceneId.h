#pragma once

// The id of the running game scene, kept in Lib::id_scene. Each scene's
// constructor writes its own; the mini-game menu and the mini-games keep the
// id of the scene that opened them. The integer values are what the state
// file and the logs show.
enum class SceneId : int {
    Home = 0,
    ChooseChar = 1,
    ChooseToothpaste = 2,
    ChooseBrushTeeth = 3,
    BrushTeeth = 4,
    TreatmentTeeth = 5,
    TreatmentInMouth = 6,
    XRayBandTeeth = 7,
    GlueBandTeeth = 8,
    FinalBandTeeth = 9,
    PaintTeeth = 10,
    SnapshotTeeth = 11,
};

constexpr int toInt(SceneId id) { return static_cast<int>(id); }
