#include "minigames/CardDepthTo.h"

#include <new>

#include "minigames/Card.h"

using namespace engine;

CardDepthTo* CardDepthTo::create(float duration, float depth) {
    auto* action = new (std::nothrow) CardDepthTo();
    if (action && action->initWithDuration(duration)) {
        action->end_ = depth;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void CardDepthTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    card_ = dynamic_cast<Card*>(target);
    start_ = card_ ? card_->getDepth() : 0;
}

void CardDepthTo::update(float t) {
    if (card_) card_->setDepth(start_ + (end_ - start_) * t);
}

CardDepthTo* CardDepthTo::clone() const { return create(getDuration(), end_); }

// A move to a place has no reverse of its own: the same move.
CardDepthTo* CardDepthTo::reverse() const { return clone(); }
