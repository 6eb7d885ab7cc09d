#pragma once

#include "base/Vec2.h"

namespace engine {

class Node;

// Where a node sits in the world, in physics terms: its anchor point in world
// coordinates, its angle in radians counter-clockwise (nodes turn in degrees
// clockwise), and its world scale (y negative when mirrored).
struct NodePose {
    Vec2 position;
    float angle = 0;
    Vec2 scale{1, 1};

    static NodePose of(const Node* node);
    // False when some transform above the node holds a NaN or an infinity.
    bool isFinite() const;
    // Moves the node so that its anchor point lands on a world position and,
    // when asked, turns it to a world angle, whatever its parents' transforms.
    // Does nothing under a parent scaled to nothing.
    static void place(Node* node, const Vec2& worldPosition, float worldAngle, bool turn);

    static float radiansFromNodeDegrees(float degrees);
    static float nodeDegreesFromRadians(float radians);
};

}  // namespace engine
