/*
 * Covers the window with a picture beneath a popup and stops touches from passing through it. The
 * picture is laid first, then given a listener that checks visibility anew at each touch, so
 * showing or hiding the popup needs no further call here.
 */
#include "services/PopupShade.h"

#include <utility>

#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "services/WindowBackground.h"

using namespace engine;

const char* const PopupShade::kPicture = "images/opacity_bg.png";

Sprite* PopupShade::addTo(Node* popup, ClaimCallback onClaim) {
    Sprite* shade = lay(popup);
    claimTouches(shade, popup, std::move(onClaim));
    return shade;
}

Sprite* PopupShade::lay(Node* parent, int z) {
    Sprite* shade = Sprite::create(kPicture);
    WindowBackground::stretch(shade);
    parent->addChild(shade, z);
    return shade;
}

void PopupShade::claimTouches(Node* target, const Node* shownBy, ClaimCallback onClaim) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The listener keeps both nodes as plain pointers, so shownBy must live as long as the
    // listener does.
    listener->onTouchBegan = [target, shownBy, onClaim](Touch* touch, Event*) {
        if (!isShown(shownBy)) return false;
        const Node* parent = target->getParent();
        // The bounding box is in the parent's coordinates, so the touch is converted to that space
        // before the test.
        const Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!target->getBoundingBox().containsPoint(point)) return false;
        if (onClaim) onClaim();
        return true;
    };
    target->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
}

bool PopupShade::isShown(const Node* node) {
    // One hidden ancestor is enough to hide the node, whatever its own flag says. A null node
    // counts as shown.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}
