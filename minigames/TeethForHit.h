#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A tooth of the hit-the-virus arch. It carries the same fields as the
// treatment's tool and dirt sprites; the game reads none of them.
class TeethForHit : public engine::Sprite {
public:
    // nullptr when the sprite cannot be made.
    static TeethForHit* createTeethForHit(const std::string& image);
    bool initTeethForHit(const std::string& image);

    std::string getClassName() const override { return "TeethForHit"; }

    bool is_clean = false;
    bool is_enable_clean = false;
    int count_clean = 0;

protected:
    TeethForHit() = default;
    ~TeethForHit() override;
};
