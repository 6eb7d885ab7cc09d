/*
 * Declares what the pencil, sticker and accessory pickers ask of their owner; an implementer must
 * define every pure method here to be created.
 */
#pragma once

#include <string>

#include "pieces/PickerOwner.h"

// The photo studio's side of its pencil, sticker and accessory pickers.
class SnapshotPickerOwner : public PickerOwner {
public:
    ~SnapshotPickerOwner() override;

    // Channels 0..255.
    virtual void pencil(int r, int g, int b) = 0;
    // The colour is the pattern's tint and the name is the pattern's own.
    virtual void pencilParttern(int r, int g, int b, std::string name) = 0;
    virtual void closePopupPencil() = 0;

    // Reached only for an open sticker, as a locked one goes to the unlock video.
    virtual void sticker(std::string name) = 0;
    // The picker plays no click before this call, unlike closePopupPencil.
    virtual void closePopupStickerPaint() = 0;

    virtual void item1() = 0;
    virtual void item2() = 0;
    virtual void item3() = 0;
    virtual void item4() = 0;
    virtual void item5() = 0;
    virtual void item6() = 0;
    virtual void item7() = 0;
    virtual void item8() = 0;
    virtual void item9() = 0;
    virtual void item10() = 0;
    virtual void item11() = 0;
    virtual void item12() = 0;
    virtual void item13() = 0;
    virtual void item14() = 0;
    virtual void item15() = 0;
    virtual void item16() = 0;
    virtual void item17() = 0;
    virtual void item18() = 0;
    virtual void item19() = 0;
    virtual void item20() = 0;
    virtual void item21() = 0;
    virtual void removeItemGlass() = 0;
    virtual void removeItemHat() = 0;
    virtual void closePopupItemForChar() = 0;
};
