#pragma once

#include <functional>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// What every full-screen popup lays under itself: "images/opacity_bg.png"
// stretched over the window, with a swallowing touch listener that claims a
// touch beginning on it only while the popup is shown, so a hidden popup never
// blocks its scene. A popup is shown while it and every node above it are
// visible: showing and hiding it is its own setVisible, and the shade keeps no
// flag of its own to fall out of step with it.
//
// Popups derive from the engine's layer or from AdsScene, so this is a helper
// they call while building rather than a base class. A popup whose shade is
// different (a colour layer, a background picture, a shade shown on its own)
// builds it itself and gives it the same claim through claimTouches.
class PopupShade {
public:
    using ClaimCallback = std::function<void()>;

    static const char* const kPicture;

    // Lays the shade into the popup at z 0 and makes it claim touches while
    // the popup is shown; onClaim (may be empty) runs for every claimed touch.
    static engine::Sprite* addTo(engine::Node* popup, ClaimCallback onClaim = nullptr);
    // The shade picture alone, stretched over the window and added at z.
    static engine::Sprite* lay(engine::Node* parent, int z = 0);
    // Makes target swallow the touches that begin inside it while shownBy
    // (the target itself or one of its ancestors) is shown; onClaim (may be
    // empty) runs first. Registered with the target's scene-graph priority,
    // so whatever is drawn over it is asked first.
    static void claimTouches(engine::Node* target, const engine::Node* shownBy, ClaimCallback onClaim = nullptr);
    // True while the node and all its ancestors are visible.
    static bool isShown(const engine::Node* node);
};
