#pragma once

#include <string>

namespace engine {

// A named stretch of a timeline, from startFrame to endFrame (editor frames).
struct AnimationInfo {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

}  // namespace engine
