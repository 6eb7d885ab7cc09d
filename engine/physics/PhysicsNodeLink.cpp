/*
 * Makes the link and, when it dies, calls nodeGone() while body_ still retains the body.
 */
#include "physics/PhysicsNodeLink.h"

#include <new>

#include "base/Create.h"
#include "physics/PhysicsBody.h"

namespace engine {

PhysicsNodeLink* PhysicsNodeLink::create(PhysicsBody* body) {
    return finishCreate(new (std::nothrow) PhysicsNodeLink(body));
}

PhysicsNodeLink::~PhysicsNodeLink() {
    if (body_) body_->nodeGone();
}

}  // namespace engine
