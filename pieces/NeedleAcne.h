#pragma once

#include <string>

#include "core/scene/Sprite.h"

// An acne on the gum that the needle pricks.
class NeedleAcne : public engine::Sprite {
public:
    static NeedleAcne* createNeedleAcne(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initNeedleAcne(const std::string& image);

    std::string getClassName() const override { return "NeedleAcne"; }

    bool is_clean = false;

protected:
    NeedleAcne() = default;
    ~NeedleAcne() override;  // out of line, where the texture types are complete
};
