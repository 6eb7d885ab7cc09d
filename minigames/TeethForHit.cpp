#include "minigames/TeethForHit.h"

#include <new>

TeethForHit* TeethForHit::createTeethForHit(const std::string& image) {
    auto* tooth = new (std::nothrow) TeethForHit();
    if (!tooth) return nullptr;
    if (!tooth->initTeethForHit(image)) {
        delete tooth;
        return nullptr;
    }
    tooth->autorelease();
    return tooth;
}

bool TeethForHit::initTeethForHit(const std::string& image) {
    if (!initWithFile(image)) return false;
    is_clean = false;
    is_enable_clean = false;
    count_clean = 0;
    return true;
}

TeethForHit::~TeethForHit() = default;
