#pragma once

#include <string>

#include "core/scene/Sprite.h"

// Whether the hit-the-virus pool entry of the same index can be hit. It has
// no picture and is never put on stage.
class VirusHit : public engine::Sprite {
public:
    static VirusHit* createVirusHit();
    bool initVirusHit();
    // The entry may be hit again.
    void enableHit() { is_enable_clean = true; }

    std::string getClassName() const override { return "VirusHit"; }

    bool is_clean = false;
    bool is_enable_clean = false;

protected:
    VirusHit() = default;
    ~VirusHit() override;
};
