// The scene catalogue's rows. They name every scene's class, which is why
// they live here, at the top of the folder order, and nowhere else: a new
// scene is its own files plus one row below (and the move that starts it).

#include "braces/FinalBandTeeth.h"
#include "braces/GlueBandTeeth.h"
#include "braces/XRayBandTeeth.h"
#include "brushing/BrushTeeth.h"
#include "brushing/ChooseBrushTeeth.h"
#include "brushing/ChooseToothpaste.h"
#include "frontend/ChooseChar.h"
#include "frontend/HomeScene.h"
#include "minigames/BridgeVirus.h"
#include "minigames/CatchVirut.h"
#include "minigames/Crocodile.h"
#include "minigames/FlaplyVirut.h"
#include "minigames/HitVirus.h"
#include "minigames/MemoryScene.h"
#include "minigames/MenuMiniGame.h"
#include "minigames/PingPongVirus.h"
#include "minigames/XayThap.h"
#include "services/SceneCatalogue.h"
#include "studio/PaintTeeth.h"
#include "studio/SnapshotTeeth.h"
#include "treatment/TreatmentTeeth.h"
#include "treatment/inmouth/TreatmentInMouth.h"

namespace {

// Gives scenes whose createScene() takes no arguments the one factory signature the rows need. The
// start data is ignored, so a scene that depends on it needs a factory of its own, as the studio
// has below.
template <typename SceneClass>
engine::Scene* made(const SceneStart&) {
    return SceneClass::createScene();
}

// Passes on whether this visit may grant rewards; the other fields of the start data, if a scene
// needs them, would have to be handed over in the same way.
engine::Scene* madeStudio(const SceneStart& start) { return SnapshotTeeth::createScene(start.grant_rewards); }

const StageTrack kBrushingTrack{"sounds/bg_music_1.mp3", 0.8f};
const StageTrack kTreatmentTrack{"sounds/bg_music_2.mp3", 0.8f};
const StageTrack kBracesTrack{"sounds/bg_music_3.mp3", 0.8f};
// The same file as the braces track but with 1.0 in place of 0.8 as the second value, so the two
// are not interchangeable and a change of the file has to be made in both.
const StageTrack kXRayTrack{"sounds/bg_music_3.mp3", 1.0f};

// The same track whatever the run's kind; the decoration scene and the
// studio play the run's own.
SceneTracks always(const StageTrack& track) { return {track, track, track}; }
const SceneTracks kNoTrack{};
// The order is fixed by position: brushing, treatment, braces. Swapping two entries still compiles
// but gives a run the wrong music.
const SceneTracks kRunTracks{kBrushingTrack, kTreatmentTrack, kBracesTrack};

const BodyPlaces kNoBody{};
const BodyPlaces kBrushingBody{{0, 300}, {-23, 300}, {-12, 250}, 276};
// Differs from the braces body only in the last number, 316 against 276; the three places are the
// same.
const BodyPlaces kXRayBody{{0, 316}, {-23, 316}, {-12, 316}, 316};
const BodyPlaces kBracesBody{{0, 316}, {-23, 316}, {-12, 316}, 276};
const BodyPlaces kStudioBody{{0, 300}, {-23, 250}, {-12, 184}, 184};

// The rungs that vary: table, menu, popups, notices.
StageLayerZ rungs(int table, int menu, int popups, int notices) {
    // Starts from the defaults of StageLayerZ, so a rung that is not among the four parameters
    // keeps its default value.
    StageLayerZ z;
    z.table = table;
    z.menu = menu;
    z.popups = popups;
    z.notices = notices;
    return z;
}
// No rung is set here, so a row that uses it takes the whole ladder from the defaults of
// StageLayerZ.
const StageLayerZ kFaceOnly{};

}  // namespace

// The table is built on the first call and the same vector is returned from then on, so a caller
// may keep the reference.
const std::vector<SceneRow>& SceneCatalogue::rows() {
    // The fields are matched by position, so a new row must follow the order given below. Rungs
    // differ on purpose from scene to scene: GlueBandTeeth has its menu at 450, above the table at
    // 350, while FinalBandTeeth has it at 20, below the table. Popups and notices share 1500 in
    // the brushing scene, but in the glue scene notices stand at 1050 over popups at 1000. The run
    // start value marks the scenes where something happens to the run: ChooseToothpaste has
    // BrushingRun, XRayBandTeeth has BracesRun and SnapshotTeeth has MarkRunDone.
    static const std::vector<SceneRow> kRows = {
        // id, factory, tracks, body, z ladder, run start, menu hooks
        {SceneId::Home, made<HomeScene>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::ChooseChar, made<ChooseChar>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::ChooseToothpaste, made<ChooseToothpaste>, always(kBrushingTrack), kNoBody,
         rungs(-1, 450, 1000, 1000), RunStart::BrushingRun, true},
        {SceneId::ChooseBrushTeeth, made<ChooseBrushTeeth>, always(kBrushingTrack), kNoBody,
         rungs(-1, -1, 1500, 1500), RunStart::None, false},
        {SceneId::BrushTeeth, made<BrushTeeth>, always(kBrushingTrack), kBrushingBody, rungs(-1, 450, 1500, 1500),
         RunStart::None, true},
        {SceneId::TreatmentTeeth, made<TreatmentTeeth>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, true},
        {SceneId::TreatmentInMouth, made<TreatmentInMouth>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, true},
        {SceneId::XRayBandTeeth, made<XRayBandTeeth>, always(kXRayTrack), kXRayBody, rungs(350, 400, 1500, 1500),
         RunStart::BracesRun, true},
        {SceneId::GlueBandTeeth, made<GlueBandTeeth>, always(kBracesTrack), kBracesBody, rungs(350, 450, 1000, 1050),
         RunStart::None, true},
        {SceneId::FinalBandTeeth, made<FinalBandTeeth>, always(kBracesTrack), kBracesBody,
         rungs(350, 20, 1000, 1050), RunStart::None, true},
        {SceneId::PaintTeeth, made<PaintTeeth>, kRunTracks, kStudioBody, rungs(350, 450, 1000, 1050),
         RunStart::ClearMusicRestart, true},
        {SceneId::SnapshotTeeth, madeStudio, kRunTracks, kStudioBody, kFaceOnly, RunStart::MarkRunDone, false},
        {SceneId::MenuMiniGame, made<MenuMiniGame>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::CatchVirut, made<CatchVirut>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::MemoryScene, made<MemoryScene>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::FlaplyVirut, made<FlaplyVirut>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::XayThap, made<XayThap>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::HitVirus, made<HitVirus>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::Crocodile, made<Crocodile>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::BridgeVirus, made<BridgeVirus>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
        {SceneId::PingPongVirus, made<PingPongVirus>, kNoTrack, kNoBody, kFaceOnly, RunStart::None, false},
    };
    return kRows;
}
