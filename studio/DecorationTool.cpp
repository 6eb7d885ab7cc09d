/*
 * Runs a tool that is picked up by touch and springs back to its home place on release. create()
 * must come before listen(), which attaches the touch listener to the sprite. The caller's Steps
 * are told of the start, the moves, the release and the arrival home; moving the sprite with the
 * finger is left to them. Whether the tool can be picked up is kept in the tag of a hidden child.
 */
#include "studio/DecorationTool.h"

#include <memory>
#include <utility>

#include "core/actions/CallFunc.h"
#include "core/actions/EaseElasticOut.h"
#include "core/actions/MoveTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "services/Lib.h"

using namespace engine;

void DecorationTool::create(Node* scene, const std::string& picture, const Vec2& home, const Vec2& tip) {
    scene_ = scene;
    home_ = home;
    sprite_ = Sprite::create(picture);
    sprite_->setScale(Lib::scale_of_sprite);
    sprite_->setPosition(home);
    scene->addChild(sprite_, kRestZ);

    marker_ = Sprite::create("images/cham.png");
    marker_->setName("child");
    marker_->setVisible(false);
    // The tag holds the state: 1 is free, 0 is busy.
    marker_->setTag(1);
    sprite_->addChild(marker_);

    tip_ = Sprite::create("images/anchor.png");
    tip_->setVisible(false);
    // As a child of the sprite the tip moves with it, so this position is in the sprite's own
    // coordinates.
    tip_->setPosition(tip);
    sprite_->addChild(tip_);
}

void DecorationTool::listen(Steps steps) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // One shared copy serves all the callbacks and lives as long as they do.
    auto shared = std::make_shared<Steps>(std::move(steps));
    listener->onTouchBegan = [this, shared](Touch* touch, Event*) {
        const Vec2 at = scene_->convertToNodeSpace(touch->getLocation());
        // Refusing the touch leaves it to other listeners. The bounding box is in the parent's
        // coordinates, hence the conversion to the scene's space.
        if (!isFree() || !sprite_->getBoundingBox().containsPoint(at)) return false;
        if (shared->began) shared->began(touch);
        return true;
    };
    listener->onTouchMoved = [shared](Touch* touch, Event*) {
        if (shared->moved) shared->moved(touch);
    };
    // A cancelled touch also sends the tool home; the steps can tell it by ended being false.
    auto release = [this, shared](bool ended) {
        if (shared->released) shared->released(ended);
        returnHome([shared, ended] {
            if (shared->home) shared->home(ended);
        });
    };
    listener->onTouchEnded = [release](Touch*, Event*) { release(true); };
    listener->onTouchCancelled = [release](Touch*, Event*) { release(false); };
    sprite_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite_);
}

bool DecorationTool::isFree() const { return marker_ && marker_->getTag() == 1; }

void DecorationTool::setFree(bool free) { marker_->setTag(free ? 1 : 0); }

void DecorationTool::putHome() { sprite_->setPosition(home_); }

void DecorationTool::returnHome(const std::function<void()>& after) {
    sprite_->runAction(Sequence::create(EaseElasticOut::create(MoveTo::create(kHomeSeconds, home_), kHomePeriod),
                                        CallFunc::create([this, after] {
                                            // Freed only on arrival and before the callback, so
                                            // after() may mark it busy again.
                                            setFree(true);
                                            sprite_->setLocalZOrder(kRestZ);
                                            if (after) after();
                                        })));
}

Rect DecorationTool::tipRect() const {
    // The content size is unscaled, so it is multiplied here: a 10 x 20 tip at scale 2 centred on
    // (100, 50) gives a rectangle from (90, 30), 20 wide and 40 high.
    const float s = Lib::scale_of_sprite;
    const Vec2 centre = scene_->convertToNodeSpace(tip_->convertToWorldSpaceAR(Vec2::ZERO));
    const Size size = tip_->getContentSize();
    return Rect(centre.x - size.width * s / 2, centre.y - size.height * s / 2, size.width * s, size.height * s);
}
