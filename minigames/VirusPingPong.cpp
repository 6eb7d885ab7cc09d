/*
 * Builds a virus sprite whose patrol fields start at zero, so the caller has to fill in place,
 * range, time and direction after creation.
 */
#include "minigames/VirusPingPong.h"

#include <new>

#include "base/Create.h"

using namespace engine;

VirusPingPong* VirusPingPong::createVirus(const std::string& image) {
    return finishCreate(new (std::nothrow) VirusPingPong(),
                        [&image](VirusPingPong* virus) { return virus->initVirus(image); });
}

bool VirusPingPong::initVirus(const std::string& image) {
    if (!initWithFile(image)) return false;
    moveDuration = 0;
    originPosition = Vec2::ZERO;
    moveRange = 0;
    moveDirection = 0;
    return true;
}

VirusPingPong::~VirusPingPong() = default;
