/*
 * Builds a sprite in two steps, an allocation that gives null instead of throwing and an init that
 * returns before the field resets when the image fails.
 */
#include "minigames/TeethForHit.h"

#include <new>

#include "base/Create.h"

TeethForHit* TeethForHit::createTeethForHit(const std::string& image) {
    return finishCreate(new (std::nothrow) TeethForHit(), [&](TeethForHit* tooth) {
        return tooth->initTeethForHit(image);
    });
}

bool TeethForHit::initTeethForHit(const std::string& image) {
    if (!initWithFile(image)) return false;
    is_clean = false;
    is_enable_clean = false;
    count_clean = 0;
    return true;
}

TeethForHit::~TeethForHit() = default;
