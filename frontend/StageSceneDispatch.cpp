#include "frontend/StageSceneDispatch.h"

#include <algorithm>
#include <array>

#include "base/Log.h"
#include "core/scene/Node.h"
#include "services/Lib.h"

namespace {

// The scenes that carry the in-game menu and the screenshot popup.
constexpr std::array<SceneId, 8> kScenesWithMenuHooks = {
    SceneId::ChooseToothpaste, SceneId::BrushTeeth,    SceneId::TreatmentTeeth, SceneId::TreatmentInMouth,
    SceneId::XRayBandTeeth,    SceneId::GlueBandTeeth, SceneId::FinalBandTeeth, SceneId::PaintTeeth,
};

}  // namespace

bool StageSceneDispatch::hasMenuHooks(SceneId id) {
    return std::find(kScenesWithMenuHooks.begin(), kScenesWithMenuHooks.end(), id) != kScenesWithMenuHooks.end();
}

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
