/*
 * Writes the shared run state for a stage scene, then starts its music. The state must come first,
 * because the track is looked up by Lib::index_stage, which a run start may just have changed.
 */
#include "stage/StageSceneEntry.h"

#include "frontend/StageSceneParts.h"
#include "pieces/TeethSpecial.h"
#include "platform/Device.h"
#include "services/Lib.h"
#include "services/SceneCatalogue.h"

using namespace engine;

namespace {

void startRun(int indexStage) {
    Lib::check_clear_vector_stage_game = false;
    Lib::index_stage = indexStage;
    Lib::check_done_game = false;
    TeethSpecial::vector_teeth_special.clear();
}

}  // namespace

void StageSceneEntry::enter(SceneId id) {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = id;
    const SceneRow* row = SceneCatalogue::rowOf(id);
    // A scene without a catalogue row is treated as RunStart::None and leaves the run state as it
    // was.
    switch (row ? row->run_start : RunStart::None) {
        case RunStart::BrushingRun: startRun(0); break;
        case RunStart::BracesRun: startRun(2); break;
        case RunStart::ClearMusicRestart: Lib::check_enable_sound_bg = false; break;
        case RunStart::MarkRunDone: Lib::check_done_game = true; break;
        case RunStart::None: break;
    }
}

void StageSceneEntry::enter(SceneId id, StageSceneParts& parts) {
    enter(id);
    const StageTrack track = SceneCatalogue::trackOf(id, Lib::index_stage);
    parts.setTrack(track.path);
    parts.startMusic(track.volume);
}
