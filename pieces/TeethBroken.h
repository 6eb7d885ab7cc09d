#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A broken tooth that the treatment replaces.
class TeethBroken : public engine::Sprite {
public:
    static TeethBroken* createTeethBroken(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initTeethBroken(const std::string& image);

    std::string getClassName() const override { return "TeethBroken"; }

    bool is_clean = false;
    bool is_enable_clean = true;

protected:
    TeethBroken() = default;
    ~TeethBroken() override;  // out of line, where the texture types are complete
};
