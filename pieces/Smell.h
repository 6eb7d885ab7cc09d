#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A smell cloud that the freshener (or the small suction) clears in passes.
class Smell : public engine::Sprite {
public:
    static Smell* createSmell(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initSmell(const std::string& image);

    void enableCleanSmell();
    void cleanSmell();

    std::string getClassName() const override { return "Smell"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    Smell() = default;
    ~Smell() override;  // out of line, where the texture types are complete
};
