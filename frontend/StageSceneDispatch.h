#pragma once

#include <functional>

#include "data/SceneId.h"
#include "frontend/StageSceneHooks.h"

namespace engine {
class Node;
}  // namespace engine

// Reaches the stage scene that Lib::id_scene names through a node's parent,
// when its catalogue row says it has the menu hooks. Any other id does
// nothing; an id without a row is refused with a logged line, and so is a
// parent that is not the stage scene of that id.
//
//   StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.outGame(); });
class StageSceneDispatch {
public:
    using Call = std::function<void(StageSceneHooks&)>;

    // True when the call reached a scene.
    static bool call(engine::Node* parent, const Call& call);
    // True for the ids whose catalogue row has the menu hooks.
    static bool hasMenuHooks(SceneId id);
};
