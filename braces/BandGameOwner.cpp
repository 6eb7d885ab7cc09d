/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "braces/BandGameOwner.h"

BandGameOwner::~BandGameOwner() = default;
