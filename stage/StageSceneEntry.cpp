#include "stage/StageSceneEntry.h"

#include "data/StageSceneTable.h"
#include "frontend/StageSceneParts.h"
#include "pieces/TeethSpecial.h"
#include "platform/Device.h"
#include "services/Lib.h"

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
    switch (id) {
        case SceneId::ChooseToothpaste: startRun(0); break;
        case SceneId::XRayBandTeeth: startRun(2); break;
        case SceneId::PaintTeeth: Lib::check_enable_sound_bg = false; break;
        case SceneId::SnapshotTeeth: Lib::check_done_game = true; break;
        default: break;
    }
}

void StageSceneEntry::enter(SceneId id, StageSceneParts& parts) {
    enter(id);
    const StageTrack track = stageTrackOf(id, Lib::index_stage);
    parts.setTrack(track.path);
    parts.startMusic(track.volume);
}
