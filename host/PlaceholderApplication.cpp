/*
 * Launches one scene that holds only an opaque white layer, and stops the director's animation
 * while the app is in the background.
 */
#include "PlaceholderApplication.h"

#include "GameFactory.h"
#include "core/director/Director.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Scene.h"

namespace engine {

bool PlaceholderApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255));
    // SceneProbe copies the node's name, so a dump shows this layer as "placeholder".
    layer->setName("placeholder");
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

void PlaceholderApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void PlaceholderApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

}  // namespace engine

// Hands out a plain heap object; nothing here deletes it.
engine::Application* createGameApplication() { return new engine::PlaceholderApplication(); }
