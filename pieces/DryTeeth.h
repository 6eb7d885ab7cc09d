#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A wet patch that the dryer dries in passes.
class DryTeeth : public engine::Sprite {
public:
    static DryTeeth* createDryTeeth(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initDryTeeth(const std::string& image);

    void enableCleanDryTeeth();
    void cleanDryTeeth();

    std::string getClassName() const override { return "DryTeeth"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    DryTeeth() = default;
    ~DryTeeth() override;  // out of line, where the texture types are complete
};
