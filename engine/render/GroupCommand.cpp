/*
 * Each init call takes another queue from the renderer singleton, replacing the stored id.
 */
#include "render/GroupCommand.h"

#include "render/CpuRenderer.h"

namespace engine {

void GroupCommand::init(float globalZ) {
    setGlobalZ(globalZ);
    queueId_ = CpuRenderer::getInstance()->createRenderQueue();
}

}  // namespace engine
