#pragma once

#include <string>

namespace engine {

// Setup pose of one bone, lengths already multiplied by the skeleton scale.
// Rotation in degrees, counter-clockwise (the skeleton's y axis points up).
struct BoneData {
    std::string name;
    int index = 0;
    int parentIndex = -1;  // -1 for a root; parents always come first
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

}  // namespace engine
