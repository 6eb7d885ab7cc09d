#pragma once

#include <string>

#include "base/Vec2.h"

// The braces stage's own tables: the X-ray picture and monitor place per
// character, the nozzle tip of each glue design, and the glue guide's size per
// braced arch. Sizes and offsets are design px (times Lib::scale_of_sprite on
// screen).

// The X-ray picture stem, how high its centre sits above the patient's body,
// and how far the monitor's resting place is raised.
struct XRayLook {
    std::string picture;
    float height = 396;
    float monitor_offset = 0;
};
// Characters without a picture of their own share "normal".
XRayLook xrayLookOf(const std::string& character);
// The stem of "images/x_ray/%s.png" for the arches drawn
// (Lib::number_of_band_teeth: 0 lower, 1 upper, 2 both): "%s_down", "%s_up"
// or the character's stem alone.
std::string xrayPictureOf(const std::string& character, int numberOfBandTeeth);

// The nozzle tip of a glue design, in percent of the tool picture's content
// size from its lower-left corner; false for a name without a design.
bool glueTipOf(const std::string& design, engine::Vec2& percent);

// The texture the glue outlines are drawn into: its size, and how far its
// centre lies above the mouth (negative: below).
struct GlueGuide {
    float width = 0;
    float height = 0;
    float centre_dy = 0;
};
GlueGuide glueGuideOf(int numberOfBandTeeth);
