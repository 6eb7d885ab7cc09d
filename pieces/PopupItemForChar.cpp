/*
 * Offers wearable items in a grid and tracks two independent choices, one for glasses and one for
 * everything else, each with its own marker and remove button. addMemberExtras creates these four
 * nodes hidden. A tap on an open item wears it through the owner and moves the pair for its kind
 * to the tapped button's position; a remove button hides its pair again and tells the owner. The
 * four nodes must exist before a tap is handled, since the placing code uses them directly.
 */
#include "pieces/PopupItemForChar.h"

#include "core/scene/Sprite.h"
#include "data/PickerTables.h"
#include "pieces/SnapshotPickerOwner.h"
#include "services/Lib.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {

const char* const kMarkerPicture = "images/popupteethsticker/bg_item_remove.png";
const char* const kRemovePicture = "images/popupteethsticker/bt_remove_item.png";

using ItemSetter = void (SnapshotPickerOwner::*)();

// "item1" .. "item21", in number order.
const ItemSetter kItemSetters[] = {
    &SnapshotPickerOwner::item1,  &SnapshotPickerOwner::item2,  &SnapshotPickerOwner::item3,
    &SnapshotPickerOwner::item4,  &SnapshotPickerOwner::item5,  &SnapshotPickerOwner::item6,
    &SnapshotPickerOwner::item7,  &SnapshotPickerOwner::item8,  &SnapshotPickerOwner::item9,
    &SnapshotPickerOwner::item10, &SnapshotPickerOwner::item11, &SnapshotPickerOwner::item12,
    &SnapshotPickerOwner::item13, &SnapshotPickerOwner::item14, &SnapshotPickerOwner::item15,
    &SnapshotPickerOwner::item16, &SnapshotPickerOwner::item17, &SnapshotPickerOwner::item18,
    &SnapshotPickerOwner::item19, &SnapshotPickerOwner::item20, &SnapshotPickerOwner::item21,
};
// Taken from the setter table, so the grid and the name lookup grow with it. Entry order is the
// item number, so a new setter belongs at the end.
const int kItemCount = static_cast<int>(sizeof(kItemSetters) / sizeof(kItemSetters[0]));

}  // namespace

bool PopupItemForChar::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = numberedList("item", 1, kItemCount);
    setup.freeItems = numberedList("item", 1, 6);
    setup.keyFormat = "%s_item_char";
    setup.pictureFormat = "images/itemforchar/small/%s.png";
    setup.itemScale = 1;
    setup.innerHeight = 1351;
    setup.badgeOffset = Vec2(-30, 30);
    setup.rowPitch = 193;
    return build(setup);
}

bool PopupItemForChar::isGlasses(const std::string& name) {
    return Lib::checkStringInArray(LIST_ITEM_CHAR_GLASSES, name);
}

void PopupItemForChar::addMemberExtras() {
    glassesMarker = addMarker();
    hatMarker = addMarker();
    removeGlassButton = addRemoveButton(&PopupItemForChar::removeItemGlass);
    removeHatButton = addRemoveButton(&PopupItemForChar::removeItemHat);
}

Sprite* PopupItemForChar::addMarker() {
    Sprite* marker = Sprite::create(kMarkerPicture);
    marker->setScale(Lib::scale_of_sprite);
    marker->setVisible(false);
    scrollView->addChild(marker, kMarkerZOrder);
    return marker;
}

Button* PopupItemForChar::addRemoveButton(void (PopupItemForChar::*action)()) {
    Button* button = Button::create(kRemovePicture, kRemovePicture, kRemovePicture);
    button->setScale(Lib::scale_of_sprite);
    button->setVisible(false);
    // The member pointer lets one helper serve both the glasses and the hat button. It is captured
    // by value because the parameter is gone by the time a tap arrives.
    button->addTouchEventListener([this, action](Ref*, TouchEventType type) {
        if (isTouchEnded(type)) (this->*action)();
    });
    // The button shares its parent with the marker, so placeMarker can position both from one
    // point.
    scrollView->addChild(button, kRemoveButtonZOrder);
    return button;
}

void PopupItemForChar::finishBadge(Sprite* badge) { badge->setVisible(false); }

void PopupItemForChar::attachTapHandler(Button* button, const std::string& /*name*/) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { setItem(sender, type); });
}

void PopupItemForChar::setItem(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    const std::string name = button->getName();
    logTapEvent("PopupItemForChar_item_%s_click", name);
    playClick();
    currentLocked = checkVideo(name);
    // A locked item leaves the worn items and both markers as they were.
    if (currentLocked) {
        requestUnlockVideo(button, name);
        return;
    }
    wearItem(name);
    // Whatever is not in the glasses list counts as a hat. Choosing a second hat therefore moves
    // the hat marker and leaves the glasses marker where it is.
    if (isGlasses(name)) {
        positionForItemRemoveGlass(button->getPosition());
    } else {
        positionForItemRemoveHat(button->getPosition());
    }
}

void PopupItemForChar::wearItem(const std::string& name) {
    SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>();
    if (!owner) return;
    // The whole name is compared, so "item1" does not match "item12". Numbers start at 1 and the
    // table at 0: "item7" calls entry 6. An unknown name does nothing.
    for (int n = 1; n <= kItemCount; ++n) {
        if (name == "item" + std::to_string(n)) {
            (owner->*kItemSetters[n - 1])();
            return;
        }
    }
}

void PopupItemForChar::placeMarker(Sprite* marker, Button* remove, Vec2 p) {
    const float s = Lib::scale_of_sprite;
    marker->setVisible(true);
    remove->setVisible(true);
    marker->setPosition(p);
    // The offset grows with the sprite scale, so the button keeps its place relative to the
    // marker: at a scale of 0.5 it sits half of kRemoveButtonOffset away on each axis.
    remove->setPosition(p + Vec2(kRemoveButtonOffset * s, kRemoveButtonOffset * s));
}

void PopupItemForChar::positionForItemRemoveGlass(Vec2 p) { placeMarker(glassesMarker, removeGlassButton, p); }

void PopupItemForChar::positionForItemRemoveHat(Vec2 p) { placeMarker(hatMarker, removeHatButton, p); }

void PopupItemForChar::removeItemGlass() {
    // The pair is hidden before the owner is looked up, so it disappears even when there is no
    // owner to call.
    glassesMarker->setVisible(false);
    removeGlassButton->setVisible(false);
    if (SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>()) owner->removeItemGlass();
}

// Mirrors removeItemGlass for the other pair; the glasses choice is left alone.
void PopupItemForChar::removeItemHat() {
    hatMarker->setVisible(false);
    removeHatButton->setVisible(false);
    if (SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>()) owner->removeItemHat();
}

void PopupItemForChar::closePopupItemForChar() {
    // The click sounds even when no owner is found, in which case nothing is closed here.
    playClick();
    if (SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>()) owner->closePopupItemForChar();
}
