#pragma once

#include "core/scene/Sprite.h"

// A virus that the light laser kills: state only, it loads no picture and draws nothing.
class Virus : public engine::Sprite {
public:
    static Virus* createVirus();
    // Loads the picture again and puts the fields back to their starting values.
    void initVirus();

    void checkDoneVirus();

    std::string getClassName() const override { return "Virus"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    Virus() = default;
    ~Virus() override;  // out of line, where the texture types are complete
};
