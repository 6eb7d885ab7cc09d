/*
 * Puts a shade behind a popup's content and makes it swallow the touches that land on it while the
 * popup is visible.
 */
#include "frontend/PopupDimmer.h"

#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "frontend/WindowBackground.h"

using namespace engine;

namespace {

const char* const kShadePicture = "images/opacity_bg.png";

}  // namespace

Sprite* PopupDimmer::addTo(Node* popup, ClaimCallback onClaim) {
    Sprite* shade = WindowBackground::addTo(popup, kShadePicture);
    listenOn(shade, popup, std::move(onClaim));
    return shade;
}

void PopupDimmer::listenOn(Sprite* shade, Node* popup, ClaimCallback onClaim) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [shade, popup, onClaim](Touch* touch, Event*) {
        // An unclaimed touch goes on to other listeners.
        if (!popup->isVisible()) return false;
        // The shade's bounding box is in its parent's coordinates, so the shade must be a direct
        // child of the popup.
        const Vec2 point = popup->convertToNodeSpace(touch->getLocation());
        if (!shade->getBoundingBox().containsPoint(point)) return false;
        if (onClaim) onClaim();
        return true;
    };
    shade->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, shade);
}
