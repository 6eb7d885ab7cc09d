#pragma once

#include <functional>

#include "render/RenderCommand.h"

namespace engine {

// Runs `func` at its place in the render pass.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::Custom) {}
    void init(float globalZ) { setGlobalZ(globalZ); }

    std::function<void()> func;
};

}  // namespace engine
