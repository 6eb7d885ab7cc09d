#pragma once

#include <string>

#include "pieces/PickerOwner.h"

// The decoration scene's side of its colour and sticker pickers.
class PaintPickerOwner : public PickerOwner {
public:
    ~PaintPickerOwner() override;

    // Channels 0..255.
    virtual void bottle(int r, int g, int b) = 0;
    virtual void bottleParttern(std::string name) = 0;
    virtual void closePopupColorBottle() = 0;
    virtual void sticker(std::string name) = 0;
    virtual void closePopupSticker() = 0;
};
