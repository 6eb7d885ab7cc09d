#pragma once

#include <string>
#include <vector>

#include "pieces/ItemPickerPopup.h"

// The sixteen styles a replaced tooth can get, in the treatment scene. An
// open style sounds the click twice: once for the tap, once for the choice.
class PopupTeethSticker : public ItemPickerPopup {
public:
    ENGINE_CREATE_FUNC(PopupTeethSticker)
    bool init() override;
    std::string getClassName() const override { return "PopupTeethSticker"; }

    void setTeethSticker(engine::Ref* sender, TouchEventType type);
    // A second click, then the scene's setter of the style named currentName.
    void actionTeethSticker();
    // No click of its own: the scene's close.
    void closePopup();

    std::string currentName;
    std::vector<std::string> itemNames;

protected:
    PopupTeethSticker() = default;

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopup(); }
};
