/*
 * Animates a card's depth in a straight line, going through setDepth so that scale and drawn place
 * follow at each step.
 */
#include "minigames/CardDepthTo.h"

#include <new>

#include "base/Create.h"
#include "minigames/Card.h"

using namespace engine;

CardDepthTo* CardDepthTo::create(float duration, float depth) {
    return finishCreate(new (std::nothrow) CardDepthTo(), [&](CardDepthTo* action) {
        if (!action->initWithDuration(duration)) return false;
        action->end_ = depth;
        return true;
    });
}

void CardDepthTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start depth is read only now, so a move later in a sequence begins where the one before
    // it ended. A target that isn't a Card makes update do nothing.
    card_ = dynamic_cast<Card*>(target);
    start_ = card_ ? card_->getDepth() : 0;
}

void CardDepthTo::update(float t) {
    if (card_) card_->setDepth(start_ + (end_ - start_) * t);
}

CardDepthTo* CardDepthTo::clone() const { return create(getDuration(), end_); }

// A move to a place has no reverse of its own: the same move.
CardDepthTo* CardDepthTo::reverse() const { return clone(); }
