#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A spot that the red glue covers.
class GlueRed : public engine::Sprite {
public:
    static GlueRed* createGlueRed(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initGlueRed(const std::string& image);

    void cleanGlueRed();

    std::string getClassName() const override { return "GlueRed"; }

    bool is_clean = false;
    bool is_enable_clean = true;

protected:
    GlueRed() = default;
    ~GlueRed() override;  // out of line, where the texture types are complete
};
