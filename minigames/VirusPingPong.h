#pragma once

#include <string>

#include "base/Vec2.h"
#include "core/scene/Sprite.h"

// One virus of the ping-pong game: a picture that patrols left and right
// around the place it was put.
class VirusPingPong : public engine::Sprite {
public:
    static VirusPingPong* createVirus(const std::string& image);
    bool initVirus(const std::string& image);

    std::string getClassName() const override { return "VirusPingPong"; }

    // Seconds of one leg of the patrol.
    int moveDuration = 0;
    engine::Vec2 originPosition;
    // Half the patrol's width.
    float moveRange = 0;
    // 1: the first leg goes left; 0: right.
    int moveDirection = 0;

protected:
    VirusPingPong() = default;
    ~VirusPingPong() override;
};
