#pragma once

#include <string>

#include "base/Vec2.h"
#include "pieces/ItemPickerPopup.h"

// The photo studio's 21 accessories, glasses or hats. The cell of the worn
// glasses and the cell of the worn hat each carry a marker and a remove
// button (one pair per kind). An unlocked badge disappears at once.
// Scrolled by the studio on its first show.
class PopupItemForChar : public ItemPickerPopup {
public:
    static constexpr int kMarkerZOrder = 5;
    static constexpr int kRemoveButtonZOrder = 15;
    static constexpr float kRemoveButtonOffset = 62;

    ENGINE_CREATE_FUNC(PopupItemForChar)
    bool init() override;
    std::string getClassName() const override { return "PopupItemForChar"; }

    void setItem(engine::Ref* sender, TouchEventType type);
    void positionForItemRemoveGlass(engine::Vec2 p);
    void positionForItemRemoveHat(engine::Vec2 p);
    void removeItemGlass();
    void removeItemHat();
    // The click, then the studio's close.
    void closePopupItemForChar();
    static bool isGlasses(const std::string& name);

    engine::Sprite* glassesMarker = nullptr;
    engine::Sprite* hatMarker = nullptr;
    engine::Button* removeGlassButton = nullptr;
    engine::Button* removeHatButton = nullptr;

protected:
    PopupItemForChar() = default;

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopupItemForChar(); }
    void addMemberExtras() override;
    void finishBadge(engine::Sprite* badge) override;

private:
    engine::Sprite* addMarker();
    engine::Button* addRemoveButton(void (PopupItemForChar::*action)());
    void wearItem(const std::string& name);
    void placeMarker(engine::Sprite* marker, engine::Button* remove, engine::Vec2 p);
};
