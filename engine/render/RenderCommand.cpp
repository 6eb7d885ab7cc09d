/*
 * Takes a destroyed command out of the renderer's queues while its count says it is queued.
 */
#include "render/RenderCommand.h"

#include "render/CpuRenderer.h"

namespace engine {

RenderCommand::~RenderCommand() {
    if (queuedCount_ > 0) CpuRenderer::getInstance()->forget(this);
}

}  // namespace engine
