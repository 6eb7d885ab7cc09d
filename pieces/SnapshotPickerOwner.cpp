/*
 * Defines the interface's destructor once, outside the header.
 */
#include "pieces/SnapshotPickerOwner.h"

SnapshotPickerOwner::~SnapshotPickerOwner() = default;
