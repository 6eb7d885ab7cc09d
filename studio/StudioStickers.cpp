/*
 * Places stickers, lets one at a time be dragged, and applies the edit buttons to the selected
 * one. Selection is an index into the list, and each sprite's tag repeats its own index so that a
 * touched sprite can select itself. Adding and removing must therefore keep list, tags and index
 * in step.
 */
#include "studio/StudioStickers.h"

#include <utility>

#include "core/actions/FadeTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "services/Lib.h"

using namespace engine;

namespace {

// 0 or 1, with 0 turned into -1.
int drawSide() { return Lib::randomValueBetween(0, 1) == 0 ? -1 : 1; }

}  // namespace

void StudioStickers::attach(Node* scene, std::function<bool()> canDrag) {
    scene_ = scene;
    can_drag_ = std::move(canDrag);
}

Sprite* StudioStickers::place(const std::string& name) {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    Sprite* sticker = Sprite::create("images/stickerpaint/" + name + ".png");
    sticker->setScale(s);
    // Both sides are drawn before both distances. With a scale of 0.5, a side of -1 and a distance
    // of 40, the sticker lands 20 left of the centre; the furthest offset on either axis is 150
    // times the scale.
    const int a = drawSide();
    const int b = drawSide();
    const float x = window.width / 2 + s * static_cast<float>(Lib::randomValueBetween(0, kPlacementRange) * a);
    const float y = window.height / 2 + s * static_cast<float>(Lib::randomValueBetween(0, kPlacementRange) * b);
    sticker->setPosition(x, y);
    sticker->setOpacity(0);
    // Set before the push, when the list size equals the index the sticker is about to get.
    sticker->setTag(static_cast<int>(vector_sticker.size()));
    scene_->addChild(sticker, kStickerZ);
    vector_sticker.pushBack(sticker);
    listenForDrag(sticker);
    index_sticker = static_cast<int>(vector_sticker.size()) - 1;
    sticker->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 200), FadeTo::create(0.5f, 100))));
    return sticker;
}

void StudioStickers::listenForDrag(Sprite* sticker) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, sticker](Touch* touch, Event*) {
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // scene's space and not to the sticker's own.
        const Vec2 at = scene_->convertToNodeSpace(touch->getLocation());
        if (!sticker->getBoundingBox().containsPoint(at) || !is_free_touch_sticker || !can_drag_ || !can_drag_())
            return false;
        sticker->stopAllActions();
        sticker->setOpacity(255);
        // Closes the gate for other fingers: until this touch ends, no second sticker can be
        // picked up or selected.
        is_free_touch_sticker = false;
        // Read from the tag at touch time, because removals may have shifted the index since the
        // listener was made.
        index_sticker = sticker->getTag();
        return true;
    };
    listener->onTouchMoved = [sticker](Touch* touch, Event*) {
        sticker->setPosition(sticker->getPosition() + touch->getDelta());
    };
    listener->onTouchEnded = [this](Touch*, Event*) { is_free_touch_sticker = true; };
    // A cancelled touch gets no ended event, so without this the gate would stay shut and no
    // sticker could be dragged again.
    listener->onTouchCancelled = [this](Touch*, Event*) { is_free_touch_sticker = true; };
    sticker->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sticker);
}

Sprite* StudioStickers::selected() const {
    // Covers the empty list both at the start, when the index is 0, and after the last removal,
    // when it is -1.
    if (index_sticker < 0 || index_sticker >= static_cast<int>(vector_sticker.size())) return nullptr;
    return vector_sticker.at(static_cast<size_t>(index_sticker));
}

void StudioStickers::settleSelected() {
    if (Sprite* sticker = selected()) {
        sticker->stopAllActions();
        sticker->setOpacity(255);
    }
}

void StudioStickers::addScale() {
    Sprite* sticker = selected();
    if (!sticker) return;
    settleSelected();
    const float s = Lib::scale_of_sprite;
    // The limit is tested before the step, so the result can pass it: with a window scale of 1, a
    // sticker at 1.95 grows to 2.05 and then stays there.
    if (sticker->getScale() <= kLargestBeforeStep * s) sticker->setScale(sticker->getScale() + kScaleStep * s);
}

void StudioStickers::reduceScale() {
    Sprite* sticker = selected();
    if (!sticker) return;
    settleSelected();
    const float s = Lib::scale_of_sprite;
    // The same test downwards: 0.55 shrinks to 0.45 and then stays.
    if (sticker->getScale() >= kSmallestBeforeStep * s) sticker->setScale(sticker->getScale() - kScaleStep * s);
}

void StudioStickers::rotateLeft() {
    if (Sprite* sticker = selected()) {
        settleSelected();
        sticker->setRotation(sticker->getRotation() - kTurnStep);
    }
}

void StudioStickers::rotateRight() {
    if (Sprite* sticker = selected()) {
        settleSelected();
        sticker->setRotation(sticker->getRotation() + kTurnStep);
    }
}

void StudioStickers::remove() {
    Sprite* sticker = selected();
    if (!sticker) return;
    const size_t at = static_cast<size_t>(index_sticker);
    sticker->removeFromParentAndCleanup(true);
    vector_sticker.erase(at);
    // Closes the gap in the tags. Removing index 1 of five stickers gives those at 2, 3 and 4 the
    // tags 1, 2 and 3, and the last one, index 3, becomes selected.
    for (size_t k = at; k < vector_sticker.size(); ++k) vector_sticker.at(k)->setTag(static_cast<int>(k));
    index_sticker = static_cast<int>(vector_sticker.size()) - 1;
}
