#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A swollen gum that the ice pack cools down in passes.
class IceGum : public engine::Sprite {
public:
    static IceGum* createIceGum(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initIceGum(const std::string& image);

    void enableCleanIceGum();
    void cleanIceGum();

    std::string getClassName() const override { return "IceGum"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    IceGum() = default;
    ~IceGum() override;  // out of line, where the texture types are complete
};
