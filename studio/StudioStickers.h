#pragma once

#include <functional>
#include <string>

#include "base/RefVector.h"
#include "core/scene/Sprite.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The stickers placed in the photo studio: each lies at z 340 with its index
// in the list as its tag; the newest is selected and pulses until it is
// touched or edited. A sticker is dragged by a listener of its own, asked
// before the painting, while the scene's gate allows it.
class StudioStickers {
public:
    static constexpr int kStickerZ = 340;
    static constexpr int kPlacementRange = 150;
    static constexpr float kScaleStep = 0.1f;
    static constexpr float kLargestBeforeStep = 2.0f;
    static constexpr float kSmallestBeforeStep = 0.5f;
    static constexpr float kTurnStep = 10;

    // `canDrag` says whether a touch may pick a sticker up now.
    void attach(engine::Node* scene, std::function<bool()> canDrag);

    // "images/stickerpaint/<name>.png" near the window centre (four draws),
    // invisible at first, then pulsing between opacity 200 and 100.
    engine::Sprite* place(const std::string& name);
    // The selected sticker stops pulsing and shows fully.
    void settleSelected();

    // The edits of the selected sticker; nothing without stickers.
    void addScale();
    void reduceScale();
    void rotateLeft();
    void rotateRight();
    void remove();

    bool isFree() const { return is_free_touch_sticker; }
    int getIndex() const { return index_sticker; }
    const engine::RefVector<engine::Sprite>& getStickers() const { return vector_sticker; }
    engine::Sprite* selected() const;

private:
    void listenForDrag(engine::Sprite* sticker);

    engine::Node* scene_ = nullptr;
    std::function<bool()> can_drag_;
    engine::RefVector<engine::Sprite> vector_sticker;
    int index_sticker = 0;
    bool is_free_touch_sticker = true;
};
