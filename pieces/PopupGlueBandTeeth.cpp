/*
 * Sets up the brace glue grid, forwards an unlocked tap to the glue scene and works out its own
 * opening scroll position. The tap handler chooses between the unlock video and the owner's glue
 * call after the lock check. Outside a challenge the scroll depends on how many items are open, so
 * openList and itemCount must be filled before firstScrollPercent runs.
 */
#include "pieces/PopupGlueBandTeeth.h"

#include <algorithm>

#include "pieces/GluePickerOwner.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

bool PopupGlueBandTeeth::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = numberedList("glue", 1, 15);
    setup.freeItems = numberedList("glue", 1, 6);
    setup.keyFormat = "%s_glue_bandteeth";
    setup.pictureFormat = "images/gluebandteeth/%s.png";
    setup.itemScale = 0.5498f;
    setup.innerHeight = 965;
    setup.badgeOffset = Vec2(20, 60);
    setup.rowPitch = 193;
    setup.scrollAfterBuild = true;
    setup.challengeMode = Lib::is_achivement && Lib::kind_of_special == kChallengeKind;
    setup.wantedName = Lib::string_compare_glue;
    return build(setup);
}

void PopupGlueBandTeeth::attachTapHandler(Button* button, const std::string& /*name*/) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { setGlue(sender, type); });
}

void PopupGlueBandTeeth::setGlue(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    const std::string name = button->getName();
    playClick();
    logTapEvent("PopupGlueBandTeeth_glue_%s_click", name);
    currentLocked = checkVideo(name);
    if (currentLocked) {
        requestUnlockVideo(button, name);
    } else if (GluePickerOwner* owner = ownerAs<GluePickerOwner>()) {
        owner->glue(name);
    }
}

void PopupGlueBandTeeth::closePopup() {
    playClick();
    if (GluePickerOwner* owner = ownerAs<GluePickerOwner>()) owner->closePopupGlue();
}

void PopupGlueBandTeeth::setActionForGlue() {
    if (setup().challengeMode) guideMarker = markWantedItem(kGuideScaleA, kGuideScaleB);
}

float PopupGlueBandTeeth::firstScrollPercent() const {
    if (setup().challengeMode) return challengeScrollPercent();
    const int open = static_cast<int>(openList.size());
    // Integer division counts full rows of three: 6 or 8 open items give row 2, and 9 give row 3.
    // With everything open the row sum is skipped and the list goes to its end.
    const float percent = open == itemCount ? 100.0f : rowsPercent(open / 3);
    // The lower bound applies when few items are open; it cannot lower a larger result.
    return std::max(percent, minScrollPercent);
}
