#pragma once

#include "ui/Layout.h"

namespace engine {

// A layout of type HORIZONTAL.
class HBox : public Layout {
public:
    static HBox* create();
    static HBox* create(const Size& size);
    bool init() override;
    std::string getClassName() const override { return "HBox"; }

protected:
    HBox() = default;
};

}  // namespace engine
