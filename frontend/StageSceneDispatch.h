#pragma once

#include <functional>

#include "frontend/StageSceneHooks.h"
#include "data/SceneId.h"

namespace engine {
class Node;
}  // namespace engine

// Reaches the stage scene that Lib::id_scene names through a node's parent:
// the menu hooks exist for ChooseToothpaste, BrushTeeth, TreatmentTeeth,
// TreatmentInMouth, XRayBandTeeth, GlueBandTeeth, FinalBandTeeth and
// PaintTeeth. Any other id does nothing; a parent that is not the stage scene
// of that id drops the call with a logged line.
//
//   StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.outGame(); });
class StageSceneDispatch {
public:
    using Call = std::function<void(StageSceneHooks&)>;

    // True when the call reached a scene.
    static bool call(engine::Node* parent, const Call& call);
    // True for the ids whose scene has the menu hooks.
    static bool hasMenuHooks(SceneId id);
};
