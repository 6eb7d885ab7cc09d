/*
 * Gives the tools their common touch and movement steps. listen routes a touch to three handlers,
 * takeUp starts a use and passes it to the host, and releaseTool or returnHome ends it. The
 * sprite's tag is the shared gate: 0 blocks another pick-up until the tool is released in place or
 * back at home_.
 */
#include "brushing/BrushingTool.h"

#include "brushing/BrushToolHost.h"
#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "services/Lib.h"

using namespace engine;

const char* const BrushingTool::kDoneSound = "sounds/done_tool.mp3";

BrushingTool::BrushingTool(BrushToolHost* host, const char* word) : host_(host), word_(word) {}

BrushingTool::~BrushingTool() = default;

float BrushingTool::baseScale() const { return Lib::scale_of_sprite; }

void BrushingTool::settle() {
    sprite_->stopAllActions();
    sprite_->setScale(baseScale());
    sprite_->setPosition(home_);
}

void BrushingTool::pulse() {
    const float base = baseScale();
    sprite_->runAction(Sequence::create(ScaleTo::create(0.5f, base * 1.08f), ScaleTo::create(0.5f, base)));
}

void BrushingTool::listen(std::function<bool(Touch*)> began, std::function<void(Touch*)> moved,
                          std::function<void(Touch*)> ended) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [began](Touch* touch, Event*) { return began(touch); };
    listener->onTouchMoved = [moved](Touch* touch, Event*) { moved(touch); };
    listener->onTouchEnded = [ended](Touch* touch, Event*) { ended(touch); };
    // A cancelled touch runs the same handler as a release, so an interrupted drag is not left
    // without an end.
    listener->onTouchCancelled = [ended](Touch* touch, Event*) { ended(touch); };
    sprite_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite_);
}

bool BrushingTool::touches(const Touch* touch) const {
    // getBoundingBox is in the parent's space, so the touch is converted there, not to the
    // sprite's own.
    return sprite_->getBoundingBox().containsPoint(sprite_->getParent()->convertToNodeSpace(touch->getLocation()));
}

bool BrushingTool::takeUp(const Touch* touch, bool tilt) {
    if (!touches(touch) || sprite_->getTag() == 0) return false;
    sprite_->setTag(0);
    held_ = true;
    host_->pickUp(sprite_, word_, touch, baseScale(), tilt);
    return true;
}

void BrushingTool::returnHome(bool level) {
    FiniteTimeAction* back = EaseElasticOut::create(MoveTo::create(1.0f, home_), 0.5f);
    if (level) back = Spawn::create(back, RotateTo::create(0.5f, 0));
    BrushToolHost* host = host_;
    Sprite* tool = sprite_;
    sprite_->runAction(Sequence::create(back, CallFunc::create([host, tool] {
                                            // Only on arrival can the tool be taken again; the 0
                                            // set by takeUp blocks it on the way home.
                                            tool->setTag(1);
                                            tool->setLocalZOrder(BrushToolHost::kToolZ);
                                            host->showAllStarTickDone();
                                        })));
}

void BrushingTool::releaseTool(bool level) {
    // With free_ false, one release leaves the tool where it is and sets the flag again, so the
    // next release sends it home.
    if (free_) {
        returnHome(level);
        return;
    }
    free_ = true;
    sprite_->setTag(1);
}

void BrushingTool::finishTool(const Vec2& starTarget) {
    // showStarTick reads the target, so it is set first; the burst goes to home_.
    host_->setStarTarget(starTarget, home_);
    host_->showStarTick(sprite_->getName());
}
