/*
 * Lists the 21 accessories in the order of their numbers, one placement rule per row. With a scale
 * of 0.5, item3 lies 74 px right of the mouth and 230.5 px above it, while item13's -30 is in
 * screen pixels and stays -30. Only item21 gives the glasses a z of its own.
 */
#include "data/AccessoryTable.h"

using X = AccessoryPlace::X;

const std::vector<AccessoryPlace> LIST_ACCESSORY_PLACE = {
    {"item1", true, X::Centre, 0, 167, 0},        {"item2", false, X::Centre, 0, 404, 0},
    {"item3", false, X::FromMouth, 148, 461, 0},  {"item4", false, X::Centre, 0, 436, 0},
    {"item5", true, X::Centre, 0, 170, 0},        {"item6", false, X::FromMouth, 148, 461, 0},
    {"item7", true, X::Centre, 0, 167, 0},        {"item8", false, X::FromMouth, 55, 353, 0},
    {"item9", true, X::Centre, 0, 207, 0},        {"item10", false, X::Centre, 0, 450, 0},
    {"item11", false, X::Centre, 0, 333, 0},      {"item12", false, X::Centre, 0, 320, 0},
    {"item13", false, X::CentrePixels, -30, 170, 0}, {"item14", false, X::Centre, 0, 422, 0},
    {"item15", false, X::Centre, 0, 281, 0},      {"item16", false, X::Centre, 0, 341, 0},
    {"item17", false, X::Centre, 0, 456, 0},      {"item18", false, X::Centre, 0, 480, 0},
    {"item19", true, X::Centre, 0, 191, 0},       {"item20", false, X::Centre, 0, 440, 0},
    {"item21", true, X::Centre, 0, 161, 329},
};
