#pragma once

#include <string>

#include "NodeInfo.h"

namespace engine {

// One condition of `expect node SELECTOR FIELD=VALUE...` on a dumped field:
// text=T (exact), or a number field x, y (the anchor point in window
// pixels), width, height (the bounding box), rotation, scaleX, scaleY,
// opacity, z, rotationX or rotationY (3-D turns), optionally followed by ~TOL
// for the tolerance; or flippedX=true|false, flippedY=true|false (a sprite's
// mirrored picture). Default tolerances: 0.5 px, 0.5 degree, 0.005 of scale,
// 1 opacity step, z exact.
class NodeCondition {
public:
    static bool parse(const std::string& text, NodeCondition& out, std::string& error);

    // Empty when the node meets the condition; else what it holds instead.
    std::string check(const NodeInfo& node) const;

    const std::string& field() const { return field_; }

private:
    bool readNumber(const NodeInfo& node, double& value) const;

    std::string field_;
    std::string text_;
    bool flag_ = false;
    double value_ = 0;
    double tolerance_ = 0;
};

}  // namespace engine
