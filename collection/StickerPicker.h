#pragma once

#include <string>
#include <vector>

#include "ui/ListView.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class PopupCollection;

// The album's sticker picker: each page's sticker button opens or closes the
// list of the stickers its character owns; choosing one stores it as the
// character's main sticker ("%s_MAIN_STICKER") and re-textures the page's
// wallpaper. The open-list and scrolled-once state is the album's.
class StickerPicker {
public:
    // The sticker buttons' handler, with their page's character name.
    static void showListSticker(PopupCollection& album, const std::string& name);
    // Lays out the open list and scrolls its last item to the centre.
    static void scrollOfListview(PopupCollection& album);
    // A column from the top of the inner container, 13 design pixels apart.
    static void setPositionForListviewButton(PopupCollection& album, engine::ListView* list);
    // The sticker lists' event handler.
    static void selectedItemEvent(PopupCollection& album, engine::Ref* sender, engine::ListView::EventType type);
    static void changeBgTextureSticker(const std::vector<engine::Sprite*>& sprites, const std::string& stickerName);
};
