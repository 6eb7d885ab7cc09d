#pragma once

#include "ui/Layout.h"

namespace engine {

// A layout of type VERTICAL.
class VBox : public Layout {
public:
    static VBox* create();
    static VBox* create(const Size& size);
    bool init() override;
    std::string getClassName() const override { return "VBox"; }

protected:
    VBox() = default;
};

}  // namespace engine
