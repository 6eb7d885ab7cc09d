#pragma once

#include <string>

#include "pieces/ItemPickerPopup.h"

// The photo studio's 99 stickers. Its taps make no sound and log nothing;
// the studio clicks for them. Scrolled by the studio on its first show.
class PopupStickerPaint : public ItemPickerPopup {
public:
    ENGINE_CREATE_FUNC(PopupStickerPaint)
    bool init() override;
    std::string getClassName() const override { return "PopupStickerPaint"; }

    void setSticker(engine::Ref* sender, TouchEventType type);
    // The studio's close, no click of its own.
    void closePopupStickerPaint();

protected:
    PopupStickerPaint() = default;

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopupStickerPaint(); }
};
