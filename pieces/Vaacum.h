#pragma once

#include "core/scene/Sprite.h"

// The invisible anchor of a dirt piece that the vacuum sucks up.
class Vaacum : public engine::Sprite {
public:
    static Vaacum* createVaacum();
    // Loads the picture again and puts the fields back to their starting values.
    void initVaacum();

    std::string getClassName() const override { return "Vaacum"; }

    bool is_clean = false;

protected:
    Vaacum() = default;
    ~Vaacum() override;  // out of line, where the texture types are complete
};
