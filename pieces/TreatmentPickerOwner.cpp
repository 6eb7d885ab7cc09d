/*
 * Holds the out-of-line virtual destructor of an abstract picker interface.
 */
#include "pieces/TreatmentPickerOwner.h"

TreatmentPickerOwner::~TreatmentPickerOwner() = default;
