#pragma once

#include <string>
#include <vector>

// The problem kinds of the treatment scene by the tool that solves each; the
// values are the kind numbers of the table below.
enum class ToolKind : int {
    Needle = 0,
    Piler = 1,
    Tissue = 2,
    DentalBrush = 3,
    RedGlue = 4,
    Glue = 5,
    Tong = 6,
    DentalDrill = 7,
    Deflator = 8,
    Dryer = 9,
    IcePack = 10,
    Tweezers = 11,
    Fresh = 12,
    BigBrush = 13,
    Saw = 14,
    Hook = 15,
    Vacuum = 20,
};

// The problem kinds of the treatment scene (0..15, and 20 for the vacuum),
// each with the tool that solves it.
struct TreatmentKind {
    int kind;
    const char* picture;  // the tool's picture
    const char* name;     // the tool sprite's node name
    const char* word;     // what the run records for the photo studio
    // The padlock's y as a fraction of the tool's height, for the tools whose
    // lower edge is not where the padlock sits; 0: on the lower edge.
    float lock_y_fraction;
};

extern const std::vector<TreatmentKind> LIST_TREATMENT_KIND;

// The two drills of kind 7; the table's row names the first.
extern const TreatmentKind TREATMENT_KIND_DRILL_1;
extern const TreatmentKind TREATMENT_KIND_DRILL_2;

// The row of a kind, or nullptr when the kind is not one of the table.
const TreatmentKind* findTreatmentKind(int kind);
