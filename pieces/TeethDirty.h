#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A film of dirt on a tooth that a brush scrubs off in passes.
class TeethDirty : public engine::Sprite {
public:
    static TeethDirty* createTeethDirty(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initTeethDirty(const std::string& image);

    void enableCleanTeethDirty();
    void cleanTeethDirty();
    // Adds a one-shot clean burst at the centre as a child.
    void showParticleClean();

    std::string getClassName() const override { return "TeethDirty"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    TeethDirty() = default;
    ~TeethDirty() override;  // out of line, where the texture types are complete
};
