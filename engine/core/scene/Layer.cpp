/*
 * Sizes a layer from the director's window size, read once in init(), so a later resize is not
 * followed here.
 */
#include "core/scene/Layer.h"

#include "core/director/Director.h"

namespace engine {

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
