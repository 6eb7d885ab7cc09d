#pragma once

#include <vector>

namespace engine {
class Button;
class HBox;
class Label;
class Sprite;
}  // namespace engine

// The nodes of one character's album page that the album reaches again after
// building them. The lists hold their nodes with one extra reference each,
// which the album drops when it goes.
struct AlbumPageNodes {
    engine::HBox* page = nullptr;
    // The ten item buttons in the order of the character's stamp list; each
    // button's name is its stamp key.
    std::vector<engine::Button*> list_button;
    engine::Sprite* letter_logo = nullptr;
    engine::Label* label_name = nullptr;
    engine::Label* label_collection = nullptr;
    engine::Button* button_sticker = nullptr;
    // The 33 wallpaper sprites.
    std::vector<engine::Sprite*> list_sticker_bg;
};
