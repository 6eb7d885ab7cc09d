#pragma once

#include <vector>

namespace engine {
class Button;
class ListView;
class Node;
class Sprite;
}  // namespace engine

// The album's nodes that the reward presentation and the sticker picker work
// on, every list in character order (LIST_CHARACTER). The album's scene graph
// owns them; this is only a view, filled by the album when it hands over.
struct AlbumNodes {
    engine::Node* album = nullptr;                        // parent of the reward nodes
    engine::Sprite* dimmer = nullptr;                     // sprite_background_no_touch
    std::vector<engine::Button*> sticker_buttons;         // list_button_sticker
    std::vector<engine::Sprite*> letter_logos;            // list_letter_logo
    std::vector<std::vector<engine::Button*>> item_buttons;  // list_button_<char>
    std::vector<engine::ListView*> sticker_lists;         // list_list_view
    std::vector<engine::Sprite*> sticker_list_backdrops;  // list_bg_list_view
    std::vector<std::vector<engine::Sprite*>> wallpapers;  // list_sticker_bg_<char>
};
