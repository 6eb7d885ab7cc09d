#include "collection/StickerPicker.h"

#include "base/Log.h"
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

template <typename T>
T* at(const std::vector<T*>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index];
}

}  // namespace

void StickerPicker::showListSticker(const AlbumNodes& nodes, const std::string& name) {
    const int index = Lib::returnIndexString(LIST_CHARACTER, name);
    index_list_view = index;
    ListView* list = at(nodes.sticker_lists, index);
    Sprite* backdrop = at(nodes.sticker_list_backdrops, index);
    if (!list || !backdrop) return;

    if (list->isVisible()) {
        list->setVisible(false);
        backdrop->runAction(FadeOut::create(kFadeTime));
        return;
    }
    list->setVisible(true);
    if (index < static_cast<int>(list_check_list_view.size()) && !list_check_list_view[index]) {
        list->runAction(Sequence::create(DelayTime::create(0.01f),
                                         CallFunc::create([this, nodes] { scrollOfListview(nodes); })));
        list_check_list_view[index] = true;
    }
    backdrop->setVisible(true);
    backdrop->setOpacity(0);
    backdrop->runAction(FadeIn::create(kFadeTime));
}

void StickerPicker::scrollOfListview(const AlbumNodes& nodes) {
    ListView* list = at(nodes.sticker_lists, index_list_view);
    if (!list) return;
    setPositionForListviewButton(list);
    const long count = static_cast<long>(list->getItems().size());
    if (count > 0) list->scrollToItem(count - 1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 1.0f);
}

void StickerPicker::setPositionForListviewButton(ListView* list) {
    if (!list) return;
    const float s = Lib::scale_of_sprite;
    const float innerHeight = list->getInnerContainerSize().height;
    const RefVector<Widget>& items = list->getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        Widget* item = items.at(i);
        const float h = item->getContentSize().height;
        item->setPosition(h * s / 2, innerHeight - (h * s / 2 + s * (h + kItemGap) * static_cast<float>(i)));
    }
}

void StickerPicker::selectedItemEvent(const AlbumNodes& nodes, Ref* sender, ListView::EventType type) {
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    auto* list = dynamic_cast<ListView*>(sender);
    if (!list || list->getCurSelectedIndex() < 0) return;
    Widget* item = list->getItem(list->getCurSelectedIndex());
    if (!item) return;
    const int character = item->getTag();
    if (character < 0 || character >= static_cast<int>(LIST_CHARACTER.size())) return;
    const std::string sticker = item->getName();
    UserDefault::getInstance()->setStringForKey((LIST_CHARACTER[character] + "_MAIN_STICKER").c_str(), sticker);
    if (character < static_cast<int>(nodes.wallpapers.size()))
        changeBgTextureSticker(nodes.wallpapers[character], sticker);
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
        sprite->setTexture("images/stickerachivement/small/" + picture);
    }
}
