#pragma once

// The id of a game scene. Lib::id_scene holds the id of the running stage
// (Home .. SnapshotTeeth): each of those scenes' constructors writes its own,
// and the integer values are what the state file and the logs show. The
// mini-game menu and the mini-games never write theirs: they keep the id of
// the scene that opened them, and their ids only name them to the router and
// the scene catalogue.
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
    MenuMiniGame = 12,
    CatchVirut = 13,
    MemoryScene = 14,
    FlaplyVirut = 15,
    XayThap = 16,
    HitVirus = 17,
    Crocodile = 18,
    BridgeVirus = 19,
    PingPongVirus = 20,
};

constexpr int toInt(SceneId id) { return static_cast<int>(id); }
