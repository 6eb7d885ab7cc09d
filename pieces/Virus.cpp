#include "pieces/Virus.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Virus* Virus::createVirus() {
    auto* virus = new (std::nothrow) Virus();
    if (!virus) return nullptr;
    virus->initVirus();
    virus->autorelease();
    return virus;
}

Virus::~Virus() = default;

void Virus::initVirus() {
    init();
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Virus::checkDoneVirus() { is_clean = true; }
