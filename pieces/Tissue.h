#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A stain that the tissue wipes off in passes.
class Tissue : public engine::Sprite {
public:
    static Tissue* createTissue(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initTissue(const std::string& image);

    void enableCleanTissue();
    void cleanTissue();

    std::string getClassName() const override { return "Tissue"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    Tissue() = default;
    ~Tissue() override;  // out of line, where the texture types are complete
};
