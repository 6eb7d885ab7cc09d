#include "treatment/TargetlessTool.h"

#include "treatment/TreatmentTeeth.h"

void TargetlessTool::setUp(bool locked) {
    createTool(locked);
    installTouch();
    scene_->appendTool(this);
}
