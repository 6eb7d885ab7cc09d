#pragma once

#include <string>

#include "core/scene/Sprite.h"

// An acne that the laser burns off in passes.
class LazeAcne : public engine::Sprite {
public:
    static LazeAcne* createLazeAcne(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initLazeAcne(const std::string& image);

    void enableCleanLazeAcne();
    void cleanLazeAcne();

    std::string getClassName() const override { return "LazeAcne"; }

    bool is_clean = false;
    bool is_enable_clean = true;
    int count_clean = 0;

protected:
    LazeAcne() = default;
    ~LazeAcne() override;  // out of line, where the texture types are complete
};
