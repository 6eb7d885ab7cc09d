#pragma once

#include "core/scene/Node.h"

namespace engine {

// Root of what the director shows: the size of the window, its bottom-left
// corner at its position.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
    std::string getClassName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
