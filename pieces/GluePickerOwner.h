#pragma once

#include <string>

#include "pieces/PickerOwner.h"

// The glue scene's side of its glue picker.
class GluePickerOwner : public PickerOwner {
public:
    ~GluePickerOwner() override;

    virtual void glue(std::string name) = 0;
    virtual void closePopupGlue() = 0;
};
