/*
 * Supplies the fixed rows that pair each treatment kind with its tool's picture, node name and
 * recorded word, and a lookup by kind number. The table copies the first drill's row, while the
 * second drill stays outside it and is reached only by its own constant. Rows are found by
 * scanning, and a found row is handed out as a pointer into the table.
 */
#include "data/TreatmentKinds.h"

const TreatmentKind TREATMENT_KIND_DRILL_1 = {7, "images/tool_dentaldrill_1.png", "tool_dentaldrill1", "DENTALDRILL1",
                                              0};
const TreatmentKind TREATMENT_KIND_DRILL_2 = {7, "images/tool_dentaldrill_2.png", "tool_dentaldrill2", "DENTALDRILL2",
                                              0};

// The first drill must be defined above this table, which copies it while being built.
const std::vector<TreatmentKind> LIST_TREATMENT_KIND = {
    {0, "images/tool_needle_xilanh.png", "tool_needle", "NEEDLE", 0},
    {1, "images/tool_dentalpiler_idle.png", "tool_dentalpiler", "PILER", 0},
    {2, "images/tool_tissue_box.png", "tool_tissue", "TISSUE", 0},
    {3, "images/tool_dentalbrush.png", "tool_dentalbrush", "DENTALBRUSH", 0},
    {4, "images/tool_gluered.png", "tool_gluered", "GLUERED", 0},
    {5, "images/tool_glue.png", "tool_glue", "GLUE", 0},
    {6, "images/tool_dentaltong_idle.png", "tool_dentaltong", "TONG", 0},
    TREATMENT_KIND_DRILL_1,
    {8, "images/tool_deflator.png", "tool_deflator", "DEFLATOR", 0.8058f},
    {9, "images/tool_dryer.png", "tool_dryer", "DRYER", 0.8553f},
    {10, "images/tool_ice_pack.png", "tool_icepack", "ICEPACK", 0},
    {11, "images/tool_tweezers_idle.png", "tool_tweezers", "TWEEZERS", 0},
    {12, "images/fresh/fresh1.png", "tool_fresh", "FRESH", 0},
    {13, "images/tool_big_brush.png", "tool_bigbrush", "BIGBRUSH", 0},
    {14, "images/tool_saw.png", "tool_saw", "SAW", 0},
    {15, "images/tool_hook.png", "tool_hook", "HOOK", 0},
    {20, "images/tool_vaacum.png", "tool_vaacum", "VAACUM", 0.8284f},
};

// The kind is no index: the numbers jump from 15 to 20, so kind 20 sits at position 16. For kind 7
// the result points at the table's copy, so its address differs from that of
// TREATMENT_KIND_DRILL_1.
const TreatmentKind* findTreatmentKind(int kind) {
    for (const TreatmentKind& row : LIST_TREATMENT_KIND)
        if (row.kind == kind) return &row;
    return nullptr;
}
