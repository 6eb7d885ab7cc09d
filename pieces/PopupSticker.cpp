/*
 * Fills the picker with 48 numbered stickers, the first six free. A finished tap on a locked
 * sticker asks for the unlock video, and on an open one passes the button's name to the owner.
 */
#include "pieces/PopupSticker.h"

#include "pieces/PaintPickerOwner.h"
#include "ui/Button.h"

using namespace engine;

bool PopupSticker::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = numberedList("sticker", 1, 48);
    setup.freeItems = numberedList("sticker", 1, 6);
    setup.keyFormat = "%s_sticker_teeth";
    setup.pictureFormat = "images/popupsticker/%s.png";
    setup.itemScale = 1;
    // 3120 is 16 times the row pitch of 195, which is room for 48 stickers at three to a row.
    setup.innerHeight = 3120;
    setup.badgeOffset = Vec2(-20, 30);
    setup.rowPitch = 195;
    return build(setup);
}

void PopupSticker::attachTapHandler(Button* button, const std::string& /*name*/) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { setSticker(sender, type); });
}

void PopupSticker::setSticker(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    // The shared handler tells the stickers apart by button name alone.
    const std::string name = button->getName();
    playClick();
    currentLocked = checkVideo(name);
    if (currentLocked) {
        requestUnlockVideo(button, name);
    } else if (PaintPickerOwner* owner = ownerAs<PaintPickerOwner>()) {
        owner->sticker(name);
    }
}

void PopupSticker::closePopupSticker() {
    playClick();
    if (PaintPickerOwner* owner = ownerAs<PaintPickerOwner>()) owner->closePopupSticker();
}
