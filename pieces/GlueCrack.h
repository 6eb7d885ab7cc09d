#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A crack in a tooth that the glue fills.
class GlueCrack : public engine::Sprite {
public:
    static GlueCrack* createGlueCrack(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initGlueCrack(const std::string& image);

    void cleanGlueCrack();

    std::string getClassName() const override { return "GlueCrack"; }

    bool is_clean = false;
    bool is_enable_clean = true;

protected:
    GlueCrack() = default;
    ~GlueCrack() override;  // out of line, where the texture types are complete
};
