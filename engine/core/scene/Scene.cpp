/*
 * Sizes a scene to the window, its middle anchor serving as pivot, not position.
 */
#include "core/scene/Scene.h"

#include "core/director/Director.h"

namespace engine {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
