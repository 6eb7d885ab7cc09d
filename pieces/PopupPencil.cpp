/*
 * Builds the pencil picker and turns a finished tap into a call on its owner. While the buttons
 * are built, attachTapHandler gives each one a tag and one of two tap handlers, for patterns or
 * for plain colours. A tap first passes takeTap, which stores the name and tag in currentName and
 * currentTag. setPencil and setPencilPartern then read those fields, so takeTap has to succeed
 * before either is of use.
 */
#include "pieces/PopupPencil.h"

#include "data/PickerTables.h"
#include "pieces/SnapshotPickerOwner.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// Null for an index outside the table, so the callers skip the owner. With nine entries, 8 gives
// the last one and 9 gives null.
const Color4B* entryAt(const std::vector<Color4B>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// These members are references, so the tables must outlive the popup.
PopupPencil::PopupPencil()
    : colorTable(LIST_COLOR_PENCIL), patternNames(LIST_PARTERN_PENCIL), patternTints(LIST_TINT_PARTERN_PENCIL) {}

bool PopupPencil::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = patternNames;
    // The count comes from the table, which keeps one button per colour.
    const std::vector<std::string> colours = numberedList("pencil", 1, static_cast<int>(colorTable.size()));
    setup.masterList.insert(setup.masterList.end(), colours.begin(), colours.end());
    setup.freeItems = LIST_FREE_PENCIL;
    setup.keyFormat = "%s_pencil";
    setup.pictureFormat = "images/pencilcolor/%s.png";
    setup.itemScale = 1;
    setup.innerHeight = 965;
    setup.badgeOffset = Vec2(-30, 30);
    setup.rowPitch = 195;
    return build(setup);
}

int PopupPencil::patternIndex(const std::string& name) const { return Lib::returnIndexString(patternNames, name); }

void PopupPencil::attachTapHandler(Button* button, const std::string& name) {
    // Patterns are tested first because getTagPencil returns 0 for a pattern's name, which would
    // wire it as the first colour.
    const int pattern = patternIndex(name);
    if (pattern >= 0) {
        button->setTag(pattern);
        button->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { onButtonChosenPencilPartern(sender, type); });
        return;
    }
    // For example, "pencil3" gets tag 2, and setPencil later reads colorTable[2].
    button->setTag(getTagPencil(name));
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonChosenPencil(sender, type); });
}

int PopupPencil::getTagPencil(const std::string& name) const {
    for (size_t i = 0; i < colorTable.size(); ++i) {
        if (name == "pencil" + std::to_string(i + 1)) return static_cast<int>(i);
    }
    return 0;
}

bool PopupPencil::takeTap(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    // A rejected event leaves currentName and currentTag as the last accepted tap set them.
    if (!isTouchEnded(type) || !button) return false;
    currentName = button->getName();
    currentTag = button->getTag();
    return true;
}

void PopupPencil::onButtonChosenPencil(Ref* sender, TouchEventType type) {
    if (!takeTap(sender, type)) return;
    currentLocked = checkVideo(currentName);
    logTapEvent("PopupPencil_pencil_%s_click", currentName);
    playClick();
    // A locked colour whose video is now playing is handed over all the same.
    if (currentLocked && !requestUnlockVideo(senderButton(sender), currentName)) return;
    setPencil();
}

void PopupPencil::onButtonChosenPencilPartern(Ref* sender, TouchEventType type) {
    if (!takeTap(sender, type)) return;
    logTapEvent("PopupColorBottle_pencil_partern_%s_click", currentName);
    currentLocked = checkVideo(currentName);
    playClick();
    if (currentLocked) {
        requestUnlockVideo(senderButton(sender), currentName);
    } else {
        setPencilPartern();
    }
}

void PopupPencil::setPencil() {
    SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>();
    const Color4B* colour = entryAt(colorTable, currentTag);
    if (owner && colour) owner->pencil(colour->r, colour->g, colour->b);
}

void PopupPencil::setPencilPartern() {
    SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>();
    // Tints pair with patterns by position, so both lists must keep the same order.
    const Color4B* tint = entryAt(patternTints, currentTag);
    if (owner && tint) owner->pencilParttern(tint->r, tint->g, tint->b, currentName);
}

void PopupPencil::closePopupPencil() {
    playClick();
    if (SnapshotPickerOwner* owner = ownerAs<SnapshotPickerOwner>()) owner->closePopupPencil();
}
