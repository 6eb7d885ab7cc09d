/*
 * Looks up tooth names; an unknown name shares index 0 with the first.
 */
#include "treatment/ToolHost.h"

#include "data/Constants.h"
#include "services/Lib.h"

int ToolHost::indexOfTeeth(const std::string& name) {
    const int index = Lib::returnIndexString(LIST_TOOTH_NAME, name);
    return index < 0 ? 0 : index;
}
