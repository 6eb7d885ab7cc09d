#pragma once

namespace engine {

class PhysicsShape;

// Which pairs of shapes collide and which report their contacts (see the bit
// mask rules of PhysicsShape). Symmetric in its two arguments.
class ContactRule {
public:
    static bool collides(const PhysicsShape& a, const PhysicsShape& b);
    static bool reports(const PhysicsShape& a, const PhysicsShape& b);

private:
    // +1: the same positive group; -1: the same negative group; 0: otherwise.
    static int sharedGroup(const PhysicsShape& a, const PhysicsShape& b);
};

}  // namespace engine
