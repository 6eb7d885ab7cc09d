/*
 * Creates the tool and its touch handling before entering it in the row.
 */
#include "treatment/TargetlessTool.h"

#include "treatment/ToolHost.h"

void TargetlessTool::setUp(bool locked) {
    createTool(locked);
    installTouch();
    host_->appendTool(this);
}
