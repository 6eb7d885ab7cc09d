/*
 * Checks the catalogue for Lib::id_scene first, then the parent's type and its own id, so the
 * callback runs only on a scene that answers to the current id.
 */
#include "frontend/StageSceneDispatch.h"

#include "base/Log.h"
#include "core/scene/Node.h"
#include "services/Lib.h"
#include "services/SceneCatalogue.h"

bool StageSceneDispatch::hasMenuHooks(SceneId id) { return SceneCatalogue::hasMenuHooks(id); }

bool StageSceneDispatch::call(engine::Node* parent, const Call& call) {
    const SceneId id = Lib::id_scene;
    if (!hasMenuHooks(id)) return false;
    auto* scene = dynamic_cast<StageSceneHooks*>(parent);
    if (!scene || scene->stageSceneId() != id) {
        engine::log("scene id %d: the parent is not that scene, call dropped", toInt(id));
        return false;
    }
    call(*scene);
    return true;
}
