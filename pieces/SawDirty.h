#pragma once

#include <string>

#include "core/scene/Sprite.h"

// Tartar between two teeth that the saw cuts away in passes.
class SawDirty : public engine::Sprite {
public:
    static SawDirty* createSawDirty(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initSawDirty(const std::string& image);

    void enableCleanSawDirty();
    void cleanSawDirty();

    std::string getClassName() const override { return "SawDirty"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    SawDirty() = default;
    ~SawDirty() override;  // out of line, where the texture types are complete
};
