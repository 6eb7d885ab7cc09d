#pragma once

#include <string>
#include <vector>

#include "base/Color4B.h"
#include "pieces/ItemPickerPopup.h"

// The decoration scene's paint picker: 11 patterns and 68 plain colours in
// one grid (patterns first in list order). A colour button carries its index
// in the colour table as its tag. Scrolled by the scene on its first show.
class PopupColorBottle : public ItemPickerPopup {
public:
    ENGINE_CREATE_FUNC(PopupColorBottle)
    bool init() override;
    std::string getClassName() const override { return "PopupColorBottle"; }

    void onButtonChosenBottle(engine::Ref* sender, TouchEventType type);
    void onButtonChosenBottlePartern(engine::Ref* sender, TouchEventType type);
    // Index of "bottleN" in the colour table (N - 1); 0 for any other name.
    int getTagBottle(const std::string& name) const;
    int getIndexButton(const std::string& name) const { return buttonIndex(name); }
    // The click, then the scene's close.
    void closePopupColorBottle();

    const std::vector<engine::Color4B>& colorTable;
    int currentTag = 0;
    std::string currentName;
    const std::vector<std::string>& patternNames;

protected:
    PopupColorBottle();

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopupColorBottle(); }

private:
    bool isPattern(const std::string& name) const;
    void requestUnlockOf(const std::string& name);
};
