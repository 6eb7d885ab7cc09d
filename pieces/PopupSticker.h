#pragma once

#include <string>

#include "pieces/ItemPickerPopup.h"

// The decoration scene's 48 tooth stickers. Every tap clicks, none is logged.
// Scrolled by the scene on its first show.
class PopupSticker : public ItemPickerPopup {
public:
    ENGINE_CREATE_FUNC(PopupSticker)
    bool init() override;
    std::string getClassName() const override { return "PopupSticker"; }

    void setSticker(engine::Ref* sender, TouchEventType type);
    // The click, then the scene's close.
    void closePopupSticker();

protected:
    PopupSticker() = default;

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopupSticker(); }
};
