#pragma once

#include "treatment/TreatmentTool.h"

// A drawn tool that brings no targets of its own: it takes its place in the
// row with its guide card, note entry and padlock, and follows the drag
// protocol, but nothing on the mouth answers it, so it never finishes.
class TargetlessTool : public TreatmentTool {
public:
    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;
};
