#pragma once

#include <functional>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The shade under a full-screen popup: "images/opacity_bg.png" stretched over
// the window, with a swallowing touch listener that claims touches on it only
// while the popup is visible, so a hidden popup never blocks its scene.
class PopupDimmer {
public:
    using ClaimCallback = std::function<void()>;

    // Adds the shade to the popup at z 0 and returns it; onClaim (may be
    // empty) runs for every claimed touch.
    static engine::Sprite* addTo(engine::Node* popup, ClaimCallback onClaim = nullptr);
    // Installs the claiming listener on an existing shade of the popup.
    static void listenOn(engine::Sprite* shade, engine::Node* popup, ClaimCallback onClaim = nullptr);
};
