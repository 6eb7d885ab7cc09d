#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A cavity that the drill cleans out in passes.
class DentalDrillHole : public engine::Sprite {
public:
    static DentalDrillHole* createDentalDrillHole(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initDentalDrillHole(const std::string& image);

    void enableCleanDrill();
    void cleanDrillHole();

    std::string getClassName() const override { return "DentalDrillHole"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    DentalDrillHole() = default;
    ~DentalDrillHole() override;  // out of line, where the texture types are complete
};
