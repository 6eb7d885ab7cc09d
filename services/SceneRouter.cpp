/*
 * Makes scenes from their catalogue rows and hands them to the director, wrapped in a transition
 * where one is asked for. A refused id yields a null scene, and replace and push both stop on it
 * before the director is called.
 */
#include "services/SceneRouter.h"

#include "core/director/Director.h"
#include "core/director/TransitionFade.h"
#include "core/director/TransitionFadeTR.h"
#include "services/SceneCatalogue.h"

using namespace engine;

Scene* SceneRouter::make(SceneId id, const SceneStart& start) {
    const SceneRow* row = SceneCatalogue::rowOf(id);
    // A row without a factory also gives null, but only a missing row is logged.
    return row && row->make ? row->make(start) : nullptr;
}

Scene* SceneRouter::wrap(Scene* scene, SceneTransition transition) {
    switch (transition.kind) {
        case SceneTransition::Kind::Fade: return TransitionFade::create(transition.seconds, scene);
        case SceneTransition::Kind::TileFade: return TransitionFadeTR::create(transition.seconds, scene);
        case SceneTransition::Kind::None: break;
    }
    return scene;
}

void SceneRouter::replace(SceneId id, SceneTransition transition) { replace(make(id), transition); }

void SceneRouter::replace(Scene* made, SceneTransition transition) {
    if (!made) return;
    Director::getInstance()->replaceScene(wrap(made, transition));
}

void SceneRouter::push(SceneId id, SceneTransition transition, const SceneStart& start) {
    Scene* made = make(id, start);
    if (!made) return;
    Director::getInstance()->pushScene(wrap(made, transition));
}

void SceneRouter::pop() { Director::getInstance()->popScene(); }

void SceneRouter::popToRootThenReplace(SceneId id, SceneTransition transition) {
    // The order matters: replacing first would swap only the top scene, which the pop would then
    // drop. If id is refused, the root scene stays.
    Director::getInstance()->popToRootScene();
    replace(id, transition);
}
