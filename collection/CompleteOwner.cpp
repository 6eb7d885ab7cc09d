/*
 * Defines the interface's virtual destructor, which each implementing class's destructor runs.
 */
#include "collection/CompleteOwner.h"

CompleteOwner::~CompleteOwner() = default;
