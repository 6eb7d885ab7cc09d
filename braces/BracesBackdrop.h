#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// What the braces scenes stand on: the treatment room stretched over the
// window and the table across the bottom edge (as wide as the window, as high
// as the design times Lib::scale_of_sprite).
class BracesBackdrop {
public:
    static engine::Sprite* addRoom(engine::Node* scene);
    static engine::Sprite* addTable(engine::Node* scene, int z);
};
