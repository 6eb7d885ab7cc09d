#pragma once

#include <string>
#include <vector>

#include "NodeInfo.h"

namespace engine {

// The `dump` file: the nodes on stage as a JSON tree,
//   {"frame":N,"t":S,"scene":MAIN-LAYER-CLASS,"nodes":[ROOT...]}
// where each node is
//   {"class","name","tag",["picture"],["frame"],"position":{"x","y"},
//    "box":{"x","y","width","height"},"visible","shown","opacity","z",
//    ["globalZ"],"children":[...]}
// position is the anchor point and box the bounding box, both in window
// pixels; visible is the node's own flag, shown whether it and every ancestor
// are visible; opacity is the displayed one; children are in drawing order.
class SceneDump {
public:
    static std::string toJson(const std::vector<NodeInfo>& drawOrder, long long frame, double seconds,
                              const std::string& sceneClass);
};

}  // namespace engine
