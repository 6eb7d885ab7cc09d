#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A picture stretched over the whole window and centred on it, so that a
// background or shade covers any screen shape.
class WindowBackground {
public:
    // Creates the picture, stretches it and adds it to the parent at z 0.
    static engine::Sprite* addTo(engine::Node* parent, const std::string& picture);
    // Stretches and centres a sprite; a picture without size keeps its scale.
    static void stretch(engine::Sprite* sprite);
};
