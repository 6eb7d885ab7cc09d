#pragma once

#include "core/scene/Sprite.h"

// The dirty tongue that the tongue scraper cleans in passes.
class Tongue : public engine::Sprite {
public:
    static Tongue* create();
    // Loads the picture again and puts the fields back to their starting values.
    void initTongue();

    void enableCleanTongue();

    std::string getClassName() const override { return "Tongue"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    Tongue() = default;
    ~Tongue() override;  // out of line, where the texture types are complete
};
