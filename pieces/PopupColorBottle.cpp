/*
 * Describes a grid of paint patterns and plain colours to the base picker and forwards taps to the
 * decoration scene. init fills a Setup and passes it to build, while attachTapHandler picks a
 * handler by the kind of item. Both handlers check the lock first, then either ask for the unlock
 * video or call the owner. A colour reaches the owner as channel values looked up by the button's
 * tag, a pattern as its name.
 */
#include "pieces/PopupColorBottle.h"

#include "data/PickerTables.h"
#include "pieces/PaintPickerOwner.h"
#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

// Both members are references, so they can only be bound here and cannot be pointed at other lists
// later.
PopupColorBottle::PopupColorBottle() : colorTable(LIST_COLOR_BOTTLE), patternNames(LIST_PARTERN_COLOR_BOTTLE) {}

bool PopupColorBottle::init() {
    if (!ItemPickerPopup::init()) return false;
    Setup setup;
    setup.masterList = patternNames;
    // The names follow the table's size, which keeps them in step with its entries: 68 colours
    // give bottle1 to bottle68.
    const std::vector<std::string> colours = numberedList("bottle", 1, static_cast<int>(colorTable.size()));
    setup.masterList.insert(setup.masterList.end(), colours.begin(), colours.end());
    setup.freeItems = LIST_FREE_COLOR_BOTTLE;
    setup.keyFormat = "%s_colorbottle";
    setup.pictureFormat = "images/bottlecolor/%s.png";
    setup.itemScale = 1;
    setup.innerHeight = 5265;
    setup.badgeOffset = Vec2(-20, 30);
    setup.rowPitch = 195;
    return build(setup);
}

bool PopupColorBottle::isPattern(const std::string& name) const {
    return Lib::checkStringInArray(patternNames, name);
}

void PopupColorBottle::attachTapHandler(Button* button, const std::string& name) {
    if (isPattern(name)) {
        button->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { onButtonChosenBottlePartern(sender, type); });
        return;
    }
    // The tag spares the tap handler from parsing the name: "bottle5" carries 4, its index in
    // colorTable.
    button->setTag(getTagBottle(name));
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonChosenBottle(sender, type); });
}

int PopupColorBottle::getTagBottle(const std::string& name) const {
    for (size_t i = 0; i < colorTable.size(); ++i) {
        if (name == "bottle" + std::to_string(i + 1)) return static_cast<int>(i);
    }
    return 0;
}

void PopupColorBottle::requestUnlockOf(const std::string& name) {
    // The cast turns a negative index into a very large one, so the single size check below
    // rejects both ends of the range.
    const size_t index = static_cast<size_t>(getIndexButton(name));
    if (index < buttons.size()) requestUnlockVideo(buttons.at(index), name);
}

void PopupColorBottle::onButtonChosenBottle(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    // The current fields are set before the lock decides anything, so they describe the last
    // tapped colour even when it was locked.
    currentName = button->getName();
    currentTag = button->getTag();
    currentLocked = checkVideo(currentName);
    logTapEvent("PopupColorBottle_color_%s_click", currentName);
    playClick();
    if (currentLocked) {
        requestUnlockOf(currentName);
        return;
    }
    PaintPickerOwner* owner = ownerAs<PaintPickerOwner>();
    // The sign is tested before the cast to size_t. A missing owner or a tag outside the table
    // ends the tap here, after the click and the log entry.
    if (!owner || currentTag < 0 || static_cast<size_t>(currentTag) >= colorTable.size()) return;
    const Color4B& colour = colorTable[static_cast<size_t>(currentTag)];
    owner->bottle(colour.r, colour.g, colour.b);
}

void PopupColorBottle::onButtonChosenBottlePartern(Ref* sender, TouchEventType type) {
    Button* button = senderButton(sender);
    if (!isTouchEnded(type) || !button) return;
    currentName = button->getName();
    logTapEvent("PopupColorBottle_partern_%s_click", currentName);
    currentLocked = checkVideo(currentName);
    playClick();
    if (currentLocked) {
        requestUnlockOf(currentName);
    } else if (PaintPickerOwner* owner = ownerAs<PaintPickerOwner>()) {
        owner->bottleParttern(currentName);
    }
}

void PopupColorBottle::closePopupColorBottle() {
    playClick();
    if (PaintPickerOwner* owner = ownerAs<PaintPickerOwner>()) owner->closePopupColorBottle();
}
