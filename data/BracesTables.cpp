/*
 * Answers the braces stage's lookups by character, glue design or arch from small constant tables.
 * The X-ray and guide lookups have a fallback for unknown input, while the glue tip lookup reports
 * a miss to its caller.
 */
#include "data/BracesTables.h"

#include <array>

using engine::Vec2;

namespace {

struct CharacterXRay {
    const char* character;
    float height;
    float monitor_offset;
};
constexpr std::array<CharacterXRay, 5> kOwnXRays = {{
    {"IRIS", 416, 20},
    {"PRINCESS", 584, 182},
    {"JAMES", 454, 58},
    {"SANTA", 496, 150},
    {"MARY", 396, 0},
}};

struct GlueTip {
    const char* design;
    Vec2 percent;
};
// Keys are compared exactly, so the upper-case stamp key "GLUE1" does not match "glue1".
const std::array<GlueTip, 15> kGlueTips = {{
    {"glue1", {46.93f, 98.2f}},   {"glue2", {46.03f, 98.32f}},  {"glue3", {50, 98.46f}},
    {"glue4", {46.96f, 98.16f}},  {"glue5", {50, 98.33f}},      {"glue6", {46.73f, 98.34f}},
    {"glue7", {46.93f, 98.2f}},   {"glue8", {47.05f, 97.8f}},   {"glue9", {46.61f, 98.14f}},
    {"glue10", {51.12f, 97.55f}}, {"glue11", {51.4f, 97.72f}},  {"glue12", {54.4f, 97.72f}},
    {"glue13", {53.84f, 97.89f}}, {"glue14", {51.87f, 97.52f}}, {"glue15", {54.05f, 97.64f}},
}};

}  // namespace

// The fallback values equal the defaults of XRayLook, and MARY has the same numbers but her own
// picture.
XRayLook xrayLookOf(const std::string& character) {
    for (const CharacterXRay& own : kOwnXRays)
        if (character == own.character) return {own.character, own.height, own.monitor_offset};
    return {"normal", 396, 0};
}

// IRIS with 1 gives "IRIS_up", and HENRY, who has no row, gives "normal_down" with 0. Any number
// other than 0 and 1 counts as both arches.
std::string xrayPictureOf(const std::string& character, int numberOfBandTeeth) {
    const std::string stem = xrayLookOf(character).picture;
    if (numberOfBandTeeth == 1) return stem + "_up";
    if (numberOfBandTeeth == 0) return stem + "_down";
    return stem;
}

// On a miss percent is left untouched, so the caller has to check the result before using it.
bool glueTipOf(const std::string& design, Vec2& percent) {
    for (const GlueTip& tip : kGlueTips) {
        if (design != tip.design) continue;
        percent = tip.percent;
        return true;
    }
    return false;
}

// A single arch gets a texture 130 high, moved down by 125 or up by 75; both arches share one of
// 330, centred on the mouth.
GlueGuide glueGuideOf(int numberOfBandTeeth) {
    switch (numberOfBandTeeth) {
        case 0: return {440, 130, -125};
        case 1: return {470, 130, 75};
        default: return {470, 330, 0};
    }
}
