/*
 * Defines the interface's virtual destructor, which each implementing class's destructor runs.
 */
#include "collection/CongratulationOwner.h"

CongratulationOwner::~CongratulationOwner() = default;
