/*
 * Gives the picker tests something to open pickers in and a written trace of what the pickers
 * call. makeOwnerOf() chooses the owner class for a kind; the owner's create() sets up the shared
 * base, then builds and attaches its pickers. A call from a picker arrives at the owner's
 * override, which writes a line to the notebook and, for a choice or a close, hides that picker.
 * Frames drive the other path: update() calls serve(), which hands the owner's pickers to the
 * unlock check. A test can thus compare notes and visibility with what it tapped.
 */
#pragma once

#include <functional>
#include <string>

#include "pieces/GluePickerOwner.h"
#include "pieces/PaintPickerOwner.h"
#include "pieces/PopupColorBottle.h"
#include "pieces/PopupFresh.h"
#include "pieces/PopupGlueBandTeeth.h"
#include "pieces/PopupItemForChar.h"
#include "pieces/PopupPencil.h"
#include "pieces/PopupSticker.h"
#include "pieces/PopupStickerPaint.h"
#include "pieces/PopupTeethSticker.h"
#include "pieces/SnapshotPickerOwner.h"
#include "pieces/TreatmentPickerOwner.h"
#include "services/AdsScene.h"

// Small owners that host the pickers as the stage scenes will: each builds
// its pickers hidden as children, notes every call it receives, hides the
// picker a setter or close came from, and serves the unlock flag of a payout
// in its per-frame update, in the scene's order of pickers.
using Notebook = std::function<void(const std::string&)>;

// The shared half of the owners: notebook, per-frame update and picker building. A subclass names
// its pickers in serve(), and its create() has to call initStandIn() before host().
class StandIn : public AdsScene {
public:
    void update(float dt) override {
        // The base comes first, so that serve() already sees whatever its update changed in this
        // frame.
        AdsScene::update(dt);
        serve();
    }

protected:
    bool initStandIn(Notebook notebook) {
        if (!AdsScene::init()) return false;
        notebook_ = std::move(notebook);
        // serve() runs from the update only, so create() still has time to fill in the picker
        // pointers after this returns.
        scheduleUpdate();
        return true;
    }
    virtual void serve() = 0;
    void note(const std::string& entry) const {
        // Calling an empty std::function throws, so an owner without a notebook just stays silent.
        if (notebook_) notebook_(entry);
    }
    // The picker is hidden before it is attached, so it does not show until a test asks for it.
    // addChild() makes the owner hold it; the pointer returned is for access only and should not
    // be used after the owner is gone.
    template <class Picker>
    Picker* host() {
        Picker* picker = Picker::create();
        picker->setVisible(false);
        addChild(picker, 1000);
        return picker;
    }

private:
    Notebook notebook_;
};

// The treatment scene's side: the freshener and the tooth-style pickers.
class TreatmentStandIn : public StandIn, public TreatmentPickerOwner {
public:
    static TreatmentStandIn* create(Notebook notebook) {
        auto* layer = new TreatmentStandIn();
        // The four owners follow one order in create(): base set-up first, pickers next,
        // autorelease last. On failure the layer has not yet been handed to the pool, so a plain
        // delete ends it and the caller gets null.
        if (layer->initStandIn(std::move(notebook))) {
            layer->fresh_ = layer->host<PopupFresh>();
            layer->teeth_ = layer->host<PopupTeethSticker>();
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    PopupFresh* freshPicker() const { return fresh_; }
    PopupTeethSticker* teethPicker() const { return teeth_; }

    void teethBasic() override { chose("teethBasic"); }
    void teethViolet() override { chose("teethViolet"); }
    void teethGreen() override { chose("teethGreen"); }
    void teethPink() override { chose("teethPink"); }
    void teethWhale() override { chose("teethWhale"); }
    void teethStrawberry() override { chose("teethStrawberry"); }
    void teethCream() override { chose("teethCream"); }
    void teethDiamond() override { chose("teethDiamond"); }
    void teethFlowerYellow() override { chose("teethFlowerYellow"); }
    void teethDiamondHeart() override { chose("teethDiamondHeart"); }
    void teethPrincess() override { chose("teethPrincess"); }
    void teethSeaunicorn() override { chose("teethSeaunicorn"); }
    void teethStarpink() override { chose("teethStarpink"); }
    void teethGreeneddy() override { chose("teethGreeneddy"); }
    void teethLemon() override { chose("teethLemon"); }
    void teethChestnut() override { chose("teethChestnut"); }
    void closePopupTeethSticker() override { chose("closePopupTeethSticker"); }
    // The freshener picker reports its items through one call with the name, while the tooth
    // styles have a call each; both note first and hide afterwards.
    void fresh(std::string name) override {
        note("fresh " + name);
        fresh_->setVisible(false);
    }
    void closePopupFresh() override {
        note("closePopupFresh");
        fresh_->setVisible(false);
    }
    // The two notices are only noted and leave the pickers as they were, so a test can tell them
    // from a choice or a close.
    void showPopupNetWork() override { note("showPopupNetWork"); }
    void showPopupFailAds() override { note("showPopupFailAds"); }

protected:
    void serve() override { ItemPickerPopup::serveUnlockFlag({fresh_, teeth_}); }

private:
    // The sixteen styles and the close go through here, so each leaves exactly one note, the name
    // of the method, and hides the tooth-style picker only.
    void chose(const std::string& call) {
        note(call);
        teeth_->setVisible(false);
    }
    PopupFresh* fresh_ = nullptr;
    PopupTeethSticker* teeth_ = nullptr;
};

// The glue scene's side.
class GlueStandIn : public StandIn, public GluePickerOwner {
public:
    static GlueStandIn* create(Notebook notebook) {
        auto* layer = new GlueStandIn();
        if (layer->initStandIn(std::move(notebook))) {
            layer->glue_ = layer->host<PopupGlueBandTeeth>();
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    PopupGlueBandTeeth* gluePicker() const { return glue_; }

    void glue(std::string name) override {
        note("glue " + name);
        glue_->setVisible(false);
    }
    void closePopupGlue() override {
        note("closePopupGlue");
        glue_->setVisible(false);
    }
    void showPopupNetWork() override { note("showPopupNetWork"); }
    void showPopupFailAds() override { note("showPopupFailAds"); }

protected:
    void serve() override { ItemPickerPopup::serveUnlockFlag({glue_}); }

private:
    PopupGlueBandTeeth* glue_ = nullptr;
};

// The decoration scene's side: the colour picker, then the sticker picker.
class PaintStandIn : public StandIn, public PaintPickerOwner {
public:
    static PaintStandIn* create(Notebook notebook) {
        auto* layer = new PaintStandIn();
        if (layer->initStandIn(std::move(notebook))) {
            layer->colour_ = layer->host<PopupColorBottle>();
            layer->sticker_ = layer->host<PopupSticker>();
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    PopupColorBottle* colourPicker() const { return colour_; }
    PopupSticker* stickerPicker() const { return sticker_; }

    // Colour parts are written as plain numbers with one space between: (255, 0, 10) gives "bottle
    // 255 0 10".
    void bottle(int r, int g, int b) override {
        note("bottle " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
        colour_->setVisible(false);
    }
    // A pattern is told by name and has no colour values, unlike pencilParttern() below, which
    // gets both.
    void bottleParttern(std::string name) override {
        note("bottleParttern " + name);
        colour_->setVisible(false);
    }
    void closePopupColorBottle() override {
        note("closePopupColorBottle");
        colour_->setVisible(false);
    }
    // Noted in the same words as in SnapshotStandIn, so the text alone does not tell which sticker
    // picker called.
    void sticker(std::string name) override {
        note("sticker " + name);
        sticker_->setVisible(false);
    }
    void closePopupSticker() override {
        note("closePopupSticker");
        sticker_->setVisible(false);
    }
    void showPopupNetWork() override { note("showPopupNetWork"); }
    void showPopupFailAds() override { note("showPopupFailAds"); }

protected:
    void serve() override { ItemPickerPopup::serveUnlockFlag({colour_, sticker_}); }

private:
    PopupColorBottle* colour_ = nullptr;
    PopupSticker* sticker_ = nullptr;
};

// The photo studio's side: pencils, stickers, accessories, in that order.
class SnapshotStandIn : public StandIn, public SnapshotPickerOwner {
public:
    static SnapshotStandIn* create(Notebook notebook) {
        auto* layer = new SnapshotStandIn();
        if (layer->initStandIn(std::move(notebook))) {
            layer->pencil_ = layer->host<PopupPencil>();
            layer->sticker_ = layer->host<PopupStickerPaint>();
            layer->item_ = layer->host<PopupItemForChar>();
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    PopupPencil* pencilPicker() const { return pencil_; }
    PopupStickerPaint* stickerPicker() const { return sticker_; }
    PopupItemForChar* itemPicker() const { return item_; }

    void pencil(int r, int g, int b) override {
        note("pencil " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
        pencil_->setVisible(false);
    }
    void pencilParttern(int r, int g, int b, std::string name) override {
        note("pencilParttern " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
             name);
        pencil_->setVisible(false);
    }
    void closePopupPencil() override {
        note("closePopupPencil");
        pencil_->setVisible(false);
    }
    void sticker(std::string name) override {
        note("sticker " + name);
        sticker_->setVisible(false);
    }
    void closePopupStickerPaint() override {
        note("closePopupStickerPaint");
        sticker_->setVisible(false);
    }
    void item1() override { wear(1); }
    void item2() override { wear(2); }
    void item3() override { wear(3); }
    void item4() override { wear(4); }
    void item5() override { wear(5); }
    void item6() override { wear(6); }
    void item7() override { wear(7); }
    void item8() override { wear(8); }
    void item9() override { wear(9); }
    void item10() override { wear(10); }
    void item11() override { wear(11); }
    void item12() override { wear(12); }
    void item13() override { wear(13); }
    void item14() override { wear(14); }
    void item15() override { wear(15); }
    void item16() override { wear(16); }
    void item17() override { wear(17); }
    void item18() override { wear(18); }
    void item19() override { wear(19); }
    void item20() override { wear(20); }
    void item21() override { wear(21); }
    // Taking an accessory off does not close the picker: these two calls only leave a note.
    void removeItemGlass() override { note("removeItemGlass"); }
    void removeItemHat() override { note("removeItemHat"); }
    void closePopupItemForChar() override {
        note("closePopupItemForChar");
        item_->setVisible(false);
    }
    void showPopupNetWork() override { note("showPopupNetWork"); }
    void showPopupFailAds() override { note("showPopupFailAds"); }

protected:
    void serve() override { ItemPickerPopup::serveUnlockFlag({pencil_, sticker_, item_}); }

private:
    // A chosen accessory leaves two notes, such as "item5" and then "closePopupItemForChar",
    // because the hiding is done through the close call.
    void wear(int n) {
        note("item" + std::to_string(n));
        closePopupItemForChar();
    }
    PopupPencil* pencil_ = nullptr;
    PopupStickerPaint* sticker_ = nullptr;
    PopupItemForChar* item_ = nullptr;
};

// A new owner of a picker kind ("teeth", "fresh", "glue", "colour",
// "sticker", "pencil", "stickerpaint", "item"), with all its pickers built,
// and that kind's picker.
struct OwnedPicker {
    // Autoreleased, so it has to be put on stage or retained before the pool drains.
    StandIn* owner = nullptr;
    ItemPickerPopup* picker = nullptr;
};

// The notebook is moved into the one owner that gets built; each branch returns, so it is not
// moved twice. Kinds that share a scene build the same owner and differ only in the picker
// returned.
inline OwnedPicker makeOwnerOf(const std::string& kind, Notebook notebook) {
    if (kind == "teeth" || kind == "fresh") {
        auto* owner = TreatmentStandIn::create(std::move(notebook));
        if (kind == "teeth") return {owner, owner->teethPicker()};
        return {owner, owner->freshPicker()};
    }
    if (kind == "glue") {
        auto* owner = GlueStandIn::create(std::move(notebook));
        return {owner, owner->gluePicker()};
    }
    // Whole names are compared, so "sticker" does not catch "stickerpaint", which belongs to the
    // photo studio's owner.
    if (kind == "colour" || kind == "sticker") {
        auto* owner = PaintStandIn::create(std::move(notebook));
        if (kind == "colour") return {owner, owner->colourPicker()};
        return {owner, owner->stickerPicker()};
    }
    // Whatever matched nothing above ends up here, and a kind that is none of the three left gets
    // the accessory picker.
    auto* owner = SnapshotStandIn::create(std::move(notebook));
    if (kind == "pencil") return {owner, owner->pencilPicker()};
    if (kind == "stickerpaint") return {owner, owner->stickerPicker()};
    return {owner, owner->itemPicker()};
}
