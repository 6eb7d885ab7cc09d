#pragma once

#include <string>

#include "core/scene/Sprite.h"

// The gap of a lost tooth that the treatment fills.
class TeethLost : public engine::Sprite {
public:
    static TeethLost* createTeethLost(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initTeethLost(const std::string& image);

    std::string getClassName() const override { return "TeethLost"; }

    bool is_clean = false;

protected:
    TeethLost() = default;
    ~TeethLost() override;  // out of line, where the texture types are complete
};
