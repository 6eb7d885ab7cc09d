#pragma once

#include "render/RenderCommand.h"

namespace engine {

// Stands in its queue for a render queue of its own: queued with
// CpuRenderer::addCommand and made current with pushGroup(getRenderQueueId()),
// the commands queued until popGroup run at the group's place.
class GroupCommand : public RenderCommand {
public:
    GroupCommand() : RenderCommand(Type::Group) {}
    // Takes a fresh, empty render queue for this render pass.
    void init(float globalZ);
    int getRenderQueueId() const { return queueId_; }

private:
    int queueId_ = -1;
};

}  // namespace engine
