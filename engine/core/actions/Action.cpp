/*
 * Supplies the base defaults: an action records its target, does nothing when stepped and counts
 * as done.
 */
#include "core/actions/Action.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

}  // namespace engine
