#pragma once

#include <string>
#include <vector>

// Where the photo studio puts each of its 21 accessories ("item1" ..
// "item21"), relative to the patient's mouth M: y = M.y + dy * s; x is the
// window centre, M.x + dx * s, or the centre moved by dx screen pixels.
struct AccessoryPlace {
    enum class X { Centre, FromMouth, CentrePixels };

    std::string name;
    bool glasses;
    X x_rule;
    float dx;
    float dy;
    // The glasses' z afterwards; 0 keeps the kind's own.
    int glasses_z;
};

extern const std::vector<AccessoryPlace> LIST_ACCESSORY_PLACE;
