#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A dirt dot between or on the teeth, removed by floss, a dental brush or the hook.
class DirtyOnTeeth : public engine::Sprite {
public:
    static DirtyOnTeeth* createDirtyOnTeeth(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initDirtyOnTeeth(const std::string& image);

    void checkRemoveDirtyOnTeeth();

    std::string getClassName() const override { return "DirtyOnTeeth"; }

    bool is_clean = false;
    bool is_enable_clean = true;

protected:
    DirtyOnTeeth() = default;
    ~DirtyOnTeeth() override;  // out of line, where the texture types are complete
};
