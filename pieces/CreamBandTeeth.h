#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A glue blob on a tooth; is_clean means it carries its bracket.
class CreamBandTeeth : public engine::Sprite {
public:
    static CreamBandTeeth* createCreamBandTeeth(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initCreamBandTeeth(const std::string& image);

    std::string getClassName() const override { return "CreamBandTeeth"; }

    bool is_clean = false;

protected:
    CreamBandTeeth() = default;
    ~CreamBandTeeth() override;  // out of line, where the texture types are complete
};
