/*
 * Gives the abstract owner's virtual destructor its single out-of-line definition.
 */
#include "frontend/LeaveGameOwner.h"

LeaveGameOwner::~LeaveGameOwner() = default;
