#pragma once

#include "core/scene/Node.h"

namespace engine {

// A full-window node: the size of the window, its bottom-left corner at its
// position, scaling and rotating about its centre.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;
    std::string getClassName() const override { return "Layer"; }

protected:
    Layer() = default;
};

}  // namespace engine
