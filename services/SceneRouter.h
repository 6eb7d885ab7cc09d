#pragma once

#include "data/SceneRow.h"

namespace engine {
class Scene;
}  // namespace engine

// How a move shows: at once, a fade through black, or the tile fade that
// enters character selection.
struct SceneTransition {
    enum class Kind { None, Fade, TileFade };
    Kind kind = Kind::None;
    float seconds = 0;

    static SceneTransition none() { return {Kind::None, 0}; }
    static SceneTransition fade(float seconds) { return {Kind::Fade, seconds}; }
    static SceneTransition tileFade(float seconds) { return {Kind::TileFade, seconds}; }
};

// Every move from one game scene to another, by SceneId: the scene is made
// from its catalogue row, so no folder names another folder's scene to start
// it. A move to an id without a row is refused (the catalogue logs it) and the
// running scene stays.
//
//   SceneRouter::replace(SceneId::PaintTeeth, SceneTransition::fade(0.5f));
class SceneRouter {
public:
    // The scene of id, made now; nullptr when refused. For a scene that must
    // exist before the move (its constructor's events come first).
    static engine::Scene* make(SceneId id, const SceneStart& start = {});

    static void replace(SceneId id, SceneTransition transition);
    static void replace(engine::Scene* made, SceneTransition transition);
    static void push(SceneId id, SceneTransition transition, const SceneStart& start = {});
    // Back to the scene under the running one, at once.
    static void pop();
    // Drops every scene over the root, then replaces the root with id.
    static void popToRootThenReplace(SceneId id, SceneTransition transition);

    // The scene wrapped in its transition (the scene itself for none).
    static engine::Scene* wrap(engine::Scene* scene, SceneTransition transition);
};
