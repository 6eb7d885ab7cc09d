#pragma once

#include <string>

namespace engine {

// A named event key of an animation, with the values it carries (the
// skeleton's event defaults where the key gives none).
struct SpineEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

}  // namespace engine
