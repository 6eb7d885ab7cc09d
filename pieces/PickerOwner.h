#pragma once

// What every scene that hosts item pickers offers them: its no-network and
// no-video notices. A picker finds its owner by a checked cast of its parent
// and drops the call when the parent is not one.
class PickerOwner {
public:
    virtual ~PickerOwner();

    virtual void showPopupNetWork() = 0;
    virtual void showPopupFailAds() = 0;
};
