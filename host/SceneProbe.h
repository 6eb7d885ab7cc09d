#pragma once

#include <vector>

#include "NodeInfo.h"

namespace engine {

class Node;

// Reads what the host needs from the scene graph: every node under the given
// roots, in drawing order (back-most first: children below z 0, the node, the
// other children; then stably by global z), with its world geometry, its
// effective visibility and, for sprites, its picture or frame.
class SceneProbe {
public:
    static std::vector<NodeInfo> collect(const std::vector<const Node*>& roots);
    // Front-most first, as selectors count.
    static std::vector<const NodeInfo*> frontToBack(const std::vector<NodeInfo>& drawOrder);
};

}  // namespace engine
