#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A bracket glued on a tooth; is_clean means it carries a rubber band. The
// braces scene keeps the scale and rotation it gives the bracket here.
class BraceTeeth : public engine::Sprite {
public:
    static BraceTeeth* createBraceTeeth(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initBraceTeeth(const std::string& image);

    std::string getClassName() const override { return "BraceTeeth"; }

    bool is_clean = false;
    float scale_brace = 0;
    float rotation_brace = 0;  // degrees

protected:
    BraceTeeth() = default;
    ~BraceTeeth() override;  // out of line, where the texture types are complete
};
