/*
 * Creates a flag that starts out hittable, because init overrides the header's false default of
 * is_enable_clean once the base init succeeds.
 */
#include "minigames/VirusHit.h"

#include <new>

#include "base/Create.h"

VirusHit* VirusHit::createVirusHit() {
    return finishCreate(new (std::nothrow) VirusHit(), [&](VirusHit* flag) { return flag->initVirusHit(); });
}

bool VirusHit::initVirusHit() {
    if (!init()) return false;
    is_clean = false;
    is_enable_clean = true;
    return true;
}

VirusHit::~VirusHit() = default;
