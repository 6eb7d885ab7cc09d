/*
 * Gives the abstract glue picker interface its out-of-line destructor.
 */
#include "pieces/GluePickerOwner.h"

GluePickerOwner::~GluePickerOwner() = default;
