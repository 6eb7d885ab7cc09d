#include "minigames/VirusHit.h"

#include <new>

VirusHit* VirusHit::createVirusHit() {
    auto* flag = new (std::nothrow) VirusHit();
    if (!flag) return nullptr;
    if (!flag->initVirusHit()) {
        delete flag;
        return nullptr;
    }
    flag->autorelease();
    return flag;
}

bool VirusHit::initVirusHit() {
    if (!init()) return false;
    is_clean = false;
    is_enable_clean = true;
    return true;
}

VirusHit::~VirusHit() = default;
