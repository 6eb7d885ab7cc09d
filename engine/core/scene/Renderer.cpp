/*
 * Holds the process-wide default renderer as a plain pointer, null until set.
 */
#include "core/scene/Renderer.h"

namespace engine {

namespace {
Renderer* defaultRenderer = nullptr;
}

Renderer* Renderer::getDefault() { return defaultRenderer; }

void Renderer::setDefault(Renderer* renderer) { defaultRenderer = renderer; }

}  // namespace engine
