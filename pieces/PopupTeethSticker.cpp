/*
 * Offers the tooth styles and calls the owner's method for the chosen one. A finished tap stores
 * the button's name in currentName. If the style is open, actionTeethSticker looks that name up in
 * a table of member pointers and calls the match on the owner. A locked style goes to the unlock
 * video instead.
 */
#include "pieces/PopupTeethSticker.h"

#include "data/PickerTables.h"
#include "pieces/TreatmentPickerOwner.h"
#include "ui/Button.h"

using namespace engine;

namespace {

using StyleSetter = void (TreatmentPickerOwner::*)();

struct StyleEntry {
    const char* name;
    StyleSetter setter;
};

// The lookup is by name, so the order here is free, but a new style needs an entry as well as its
// place in LIST_TEETH_STICKER.
const StyleEntry kStyleSetters[] = {
    {"teeth_basic", &TreatmentPickerOwner::teethBasic},
    {"teeth_violet", &TreatmentPickerOwner::teethViolet},
    {"teeth_green", &TreatmentPickerOwner::teethGreen},
    {"teeth_pink", &TreatmentPickerOwner::teethPink},
    {"teeth_whale", &TreatmentPickerOwner::teethWhale},
    {"teeth_strawberry", &TreatmentPickerOwner::teethStrawberry},
    {"teeth_cream", &TreatmentPickerOwner::teethCream},
    {"teeth_diamond", &TreatmentPickerOwner::teethDiamond},
    {"teeth_floweryellow", &TreatmentPickerOwner::teethFlowerYellow},
    {"teeth_diamond_heart", &TreatmentPickerOwner::teethDiamondHeart},
    {"teeth_princess", &TreatmentPickerOwner::teethPrincess},
    {"teeth_seaunicorn", &TreatmentPickerOwner::teethSeaunicorn},
    {"teeth_starpink", &TreatmentPickerOwner::teethStarpink},
    {"teeth_greeneddy", &TreatmentPickerOwner::teethGreeneddy},
    {"teeth_lemon", &TreatmentPickerOwner::teethLemon},
    {"teeth_chestnut", &TreatmentPickerOwner::teethChestnut},
};

}  // namespace

bool PopupTeethSticker::init() {
    if (!ItemPickerPopup::init()) return false;
    itemNames = LIST_TEETH_STICKER;
    Setup setup;
    setup.masterList = itemNames;
    setup.freeItems = LIST_FREE_TEETH_STICKER;
    setup.keyFormat = "%s_teeth_new";
    setup.pictureFormat = "images/popupteethsticker/%s.png";
    setup.itemScale = 1;
    // 1158 is six rows of 193; sixteen styles at three to a row fill five rows and start a sixth.
    setup.innerHeight = 1158;
    setup.badgeOffset = Vec2(0, 5);
    setup.rowPitch = 193;
    // The pencil and sticker pickers leave this unset, as their scenes scroll them on the first
    // show.
    setup.scrollAfterBuild = true;
    return build(setup);
}

void PopupTeethSticker::attachTapHandler(Button* button, const std::string& /*name*/) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { setTeethSticker(sender, type); });
}

void PopupTeethSticker::setTeethSticker(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    // Stored before the lock check because actionTeethSticker takes no argument and reads this
    // field.
    currentName = button->getName();
    playClick();
    currentLocked = checkVideo(currentName);
    if (currentLocked) {
        requestUnlockVideo(button, currentName);
    } else {
        actionTeethSticker();
    }
}

void PopupTeethSticker::actionTeethSticker() {
    playClick();
    TreatmentPickerOwner* owner = ownerAs<TreatmentPickerOwner>();
    if (!owner) return;
    for (const StyleEntry& entry : kStyleSetters) {
        // A name without an entry ends the loop with no call to the owner.
        if (currentName == entry.name) {
            (owner->*entry.setter)();
            return;
        }
    }
}

void PopupTeethSticker::closePopup() {
    if (TreatmentPickerOwner* owner = ownerAs<TreatmentPickerOwner>()) owner->closePopupTeethSticker();
}
