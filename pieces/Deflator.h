#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A swelling that the deflator lets down in passes.
class Deflator : public engine::Sprite {
public:
    static Deflator* createDeflator(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initDeflator(const std::string& image);

    void enableCleanDeflator();
    void cleanDeflator();
    // Adds a one-shot done burst at the centre as a child.
    void showParticleClean();

    std::string getClassName() const override { return "Deflator"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    Deflator() = default;
    ~Deflator() override;  // out of line, where the texture types are complete
};
