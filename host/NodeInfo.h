#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"
#include "base/Vec2.h"

namespace engine {

// What the host knows of one node of the running scene: enough to find it by
// a selector, to tap it, and to dump it.
struct NodeInfo {
    std::string className;
    std::string name;
    int tag = 0;
    std::string picture;  // texture file of a sprite, "" for none
    std::string frame;    // sprite-frame name, "" for none
    Vec2 worldPosition;   // the anchor point in window pixels
    Rect worldBox;        // bounding box of the content in window pixels
    bool visible = true;  // the node's own flag
    bool shown = true;    // visible together with every ancestor
    int opacity = 255;
    float rotation = 0;  // the node's own, degrees clockwise
    float scaleX = 1;    // the node's own
    float scaleY = 1;
    float rotationX = 0;  // the node's own turns about the horizontal and vertical axes, degrees
    float rotationY = 0;
    bool isSprite = false;
    bool flippedX = false;  // a sprite's picture mirrored
    bool flippedY = false;
    bool hasText = false;  // a label or a text widget
    std::string text;
    int z = 0;
    float globalZ = 0;
    int parent = -1;            // index in the list, -1 for the scene
    std::vector<int> children;  // indices, in the parent's child order
};

}  // namespace engine
