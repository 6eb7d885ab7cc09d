/*
 * Fills the picker with 99 numbered stickers, the first six free. A finished tap either asks for
 * the unlock video or hands the sticker's name to the owner.
 */
#include "pieces/PopupStickerPaint.h"

#include "pieces/SnapshotPickerOwner.h"
#include "ui/Button.h"

using namespace engine;

bool PopupStickerPaint::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = numberedList("sticker", 1, 99);
    setup.freeItems = numberedList("sticker", 1, 6);
    setup.keyFormat = "%s_sticker_paint";
    setup.pictureFormat = "images/stickerpaint/%s.png";
    setup.itemScale = 1;
    // 6468 is 33 times the row pitch of 195, plus 33, which is room for 99 stickers at three to a
    // row.
    setup.innerHeight = 6468;
    setup.badgeOffset = Vec2(-30, 30);
    setup.rowPitch = 195;
    return build(setup);
}

void PopupStickerPaint::attachTapHandler(Button* button, const std::string& /*name*/) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { setSticker(sender, type); });
}

void PopupStickerPaint::setSticker(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    const std::string name = button->getName();
    currentLocked = checkVideo(name);
    // The owner hears nothing of a locked tap, so no sticker is given before the unlock.
    if (currentLocked) {
        requestUnlockVideo(button, name);
    } else if (SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>()) {
        owner->sticker(name);
    }
}

void PopupStickerPaint::closePopupStickerPaint() {
    if (SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>()) owner->closePopupStickerPaint();
}
