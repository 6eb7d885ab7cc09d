#include "physics/PhysicsNodeLink.h"

#include <new>

#include "physics/PhysicsBody.h"

namespace engine {

PhysicsNodeLink* PhysicsNodeLink::create(PhysicsBody* body) {
    auto* link = new (std::nothrow) PhysicsNodeLink(body);
    if (link) link->autorelease();
    return link;
}

PhysicsNodeLink::~PhysicsNodeLink() {
    if (body_) body_->nodeGone();
}

}  // namespace engine
