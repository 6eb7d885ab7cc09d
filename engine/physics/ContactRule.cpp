/*
 * Judges a pair of shapes by group first and bit masks second; a shared negative group rules out
 * both collision and report.
 */
#include "physics/ContactRule.h"

#include "physics/PhysicsShape.h"

namespace engine {

int ContactRule::sharedGroup(const PhysicsShape& a, const PhysicsShape& b) {
    if (a.getGroup() == 0 || a.getGroup() != b.getGroup()) return 0;
    return a.getGroup() > 0 ? 1 : -1;
}

bool ContactRule::collides(const PhysicsShape& a, const PhysicsShape& b) {
    const int group = sharedGroup(a, b);
    if (group != 0) return group > 0;
    return (a.getCategoryBitmask() & b.getCollisionBitmask()) != 0 &&
           (b.getCategoryBitmask() & a.getCollisionBitmask()) != 0;
}

// A shared positive group forces a collision but not a report. One matching direction is enough
// here, while collides needs both.
bool ContactRule::reports(const PhysicsShape& a, const PhysicsShape& b) {
    if (sharedGroup(a, b) < 0) return false;
    return (a.getCategoryBitmask() & b.getContactTestBitmask()) != 0 ||
           (b.getCategoryBitmask() & a.getContactTestBitmask()) != 0;
}

}  // namespace engine
