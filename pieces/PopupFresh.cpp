/*
 * Sets up the freshener grid and passes an unlocked choice to the treatment scene. init describes
 * the grid and leaves the building to build; a tap then plays the click, logs, checks the lock and
 * ends in either the unlock video or the owner's fresh call. Challenge mode is stored in the Setup
 * and later steers both the guide and the first scroll.
 */
#include "pieces/PopupFresh.h"

#include "pieces/TreatmentPickerOwner.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

bool PopupFresh::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = numberedList("fresh", 1, 15);
    setup.freeItems = numberedList("fresh", 1, 6);
    setup.keyFormat = "%s_fresh";
    setup.pictureFormat = "images/fresh/%s.png";
    setup.itemScale = 0.6692f;
    setup.innerHeight = 965;
    setup.badgeOffset = Vec2(0, 75);
    setup.rowPitch = 193;
    setup.scrollAfterBuild = true;
    // Both parts must hold: an active challenge of another kind leaves this an ordinary picker.
    setup.challengeMode = Lib::is_achivement && Lib::kind_of_special == kChallengeKind;
    setup.wantedName = Lib::string_compare_fresh;
    return build(setup);
}

void PopupFresh::attachTapHandler(Button* button, const std::string& /*name*/) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { setFresh(sender, type); });
}

void PopupFresh::setFresh(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    const std::string name = button->getName();
    playClick();
    logTapEvent("PopupFresh_fresh_%s_click", name);
    currentLocked = checkVideo(name);
    if (currentLocked) {
        requestUnlockVideo(button, name);
    } else if (TreatmentPickerOwner* owner = ownerAs<TreatmentPickerOwner>()) {
        owner->fresh(name);
    }
}

void PopupFresh::closePopup() {
    playClick();
    if (TreatmentPickerOwner* owner = ownerAs<TreatmentPickerOwner>()) owner->closePopupFresh();
}

void PopupFresh::setActionForFresh() {
    // Outside a challenge guideMarker stays null, so test it before use.
    if (setup().challengeMode) guideMarker = markWantedItem(kGuideScaleA, kGuideScaleB);
}

float PopupFresh::firstScrollPercent() const {
    return setup().challengeMode ? challengeScrollPercent() : ItemPickerPopup::firstScrollPercent();
}
