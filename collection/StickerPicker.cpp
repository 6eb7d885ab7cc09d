/*
 * Opens and closes the sticker list of an album page and applies the sticker chosen in it.
 * showListSticker() records the page in the album's index_list_view, and the delayed
 * scrollOfListview() reads it back to find the list to lay out. A choice arrives later through
 * selectedItemEvent(), which finds the character from the item's tag, stores the sticker's name
 * and hands it to changeBgTextureSticker(). The functions keep no state of their own.
 */
#include "collection/StickerPicker.h"

#include "base/Log.h"
#include "collection/PopupCollection.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "platform/PathGuard.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const float kFadeTime = 0.25f;
const float kItemGap = 13;
const char* const kSmallStickerFolder = "images/stickerachivement/small/";

template <typename T>
T* at(const std::vector<T*>& list, int index) {
    // A negative index is rejected before the unsigned subscript, so callers can pass a failed
    // lookup and test one pointer for both a bad index and an empty slot.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index];
}

}  // namespace

void StickerPicker::showListSticker(PopupCollection& album, const std::string& name) {
    const int index = Lib::returnIndexString(LIST_CHARACTER, name);
    album.index_list_view = index;
    ListView* list = at(album.list_list_view, index);
    Sprite* backdrop = at(album.list_bg_list_view, index);
    if (!list || !backdrop) return;

    if (list->isVisible()) {
        // Closing hides the list at once while its backdrop fades for 0.25 s. The backdrop stays
        // visible at opacity 0; the test above therefore looks at the list.
        list->setVisible(false);
        backdrop->runAction(FadeOut::create(kFadeTime));
        return;
    }
    list->setVisible(true);
    // The index is known to be non-negative here, because at() returned a list for it; the upper
    // bound is tested again since this is another vector.
    if (index < static_cast<int>(album.list_check_list_view.size()) && !album.list_check_list_view[index]) {
        // The action runs after this call has returned and holds a bare pointer, so the album must
        // still exist when it fires.
        PopupCollection* owner = &album;
        list->runAction(Sequence::create(DelayTime::create(0.01f),
                                         CallFunc::create([owner] { scrollOfListview(*owner); })));
        album.list_check_list_view[index] = true;
    }
    backdrop->setVisible(true);
    // Starting from opacity 0 keeps the backdrop from flashing at full strength before the fade
    // begins.
    backdrop->setOpacity(0);
    backdrop->runAction(FadeIn::create(kFadeTime));
}

void StickerPicker::scrollOfListview(PopupCollection& album) {
    ListView* list = at(album.list_list_view, album.index_list_view);
    if (!list) return;
    setPositionForListviewButton(album, list);
    const long count = static_cast<long>(list->getItems().size());
    if (count > 0) list->scrollToItem(count - 1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 1.0f);
}

void StickerPicker::setPositionForListviewButton(PopupCollection&, ListView* list) {
    if (!list) return;
    const float s = Lib::scale_of_sprite;
    const float innerHeight = list->getInnerContainerSize().height;
    const RefVector<Widget>& items = list->getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        Widget* item = items.at(i);
        const float h = item->getContentSize().height;
        // With h = 100 and s = 0.5, item 0 is centred 25 below the top and item 1 at 25 + 0.5 *
        // 113 = 81.5, which leaves a gap of 6.5, the 13 design pixels scaled. The offset
        // multiplies the item's own height by its index, so the column is even when the items are
        // equally tall.
        item->setPosition(h * s / 2, innerHeight - (h * s / 2 + s * (h + kItemGap) * static_cast<float>(i)));
    }
}

void StickerPicker::selectedItemEvent(PopupCollection& album, Ref* sender, ListView::EventType type) {
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    auto* list = dynamic_cast<ListView*>(sender);
    if (!list || list->getCurSelectedIndex() < 0) return;
    Widget* item = list->getItem(list->getCurSelectedIndex());
    if (!item) return;
    // The tag carries the page index and the name carries the sticker; whoever fills the list must
    // set both. The tag is checked against the page count and the character list because it
    // indexes both below.
    const int character = item->getTag();
    if (character < 0 || character >= PopupCollection::kPageCount ||
        character >= static_cast<int>(LIST_CHARACTER.size()))
        return;
    const std::string sticker = item->getName();
    UserDefault::getInstance()->setStringForKey(LIST_CHARACTER[character] + "_MAIN_STICKER", sticker);
    changeBgTextureSticker(album.pageNodes(character).list_sticker_bg, sticker);
}

void StickerPicker::changeBgTextureSticker(const std::vector<Sprite*>& sprites, const std::string& stickerName) {
    // The name comes from the store: it must not lead out of the sticker folder.
    const std::string picture = stickerName + ".png";
    if (const char* why = PathGuard::whyUnsafe(picture)) {
        log("Sticker name %s refused: %s", stickerName.c_str(), why);
        return;
    }
    for (Sprite* sprite : sprites) {
        if (!sprite) continue;
        sprite->setVisible(true);
        sprite->setTexture(kSmallStickerFolder + picture);
    }
}
