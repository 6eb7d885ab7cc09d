#pragma once

namespace engine {
class Application;
}

// Implemented by the game library: makes the game's application object (on
// the heap; the host deletes it through Application::destroyInstance). The
// host calls it once, at `launch`. Until a game library exists the host links
// a placeholder that launches an empty scene.
engine::Application* createGameApplication();
