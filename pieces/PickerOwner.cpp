/*
 * Defines the picker owner interface's virtual destructor out of line.
 */
#include "pieces/PickerOwner.h"

PickerOwner::~PickerOwner() = default;
