#pragma once

#include <string>
#include <vector>

#include "collection/AlbumNodes.h"
#include "ui/ListView.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

// The album's sticker picker: each page's sticker button opens or closes the
// list of the stickers its character owns; choosing one stores it as the
// character's main sticker ("%s_MAIN_STICKER") and re-textures the page's
// wallpaper.
class StickerPicker {
public:
    // The album's sticker buttons call this with their page's character name.
    void showListSticker(const AlbumNodes& nodes, const std::string& name);
    // Lays out the open list and scrolls its last item to the centre.
    void scrollOfListview(const AlbumNodes& nodes);
    // The sticker lists' event handler.
    void selectedItemEvent(const AlbumNodes& nodes, engine::Ref* sender, engine::ListView::EventType type);

    // A column from the top of the inner container, 13 design pixels apart.
    static void setPositionForListviewButton(engine::ListView* list);
    static void changeBgTextureSticker(const std::vector<engine::Sprite*>& sprites, const std::string& stickerName);

    // Per character: its list has been opened (and scrolled) once.
    std::vector<bool> list_check_list_view = std::vector<bool>(12, false);
    // The character whose list was toggled last.
    int index_list_view = 0;
};
