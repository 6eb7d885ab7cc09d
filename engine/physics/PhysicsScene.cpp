#include "physics/PhysicsScene.h"

namespace engine {

bool PhysicsScene::init() {
    if (!Scene::init()) return false;
    world_ = std::make_unique<PhysicsWorld>(this);
    return true;
}

// The world goes first, while the nodes it refers to are still alive.
PhysicsScene::~PhysicsScene() { world_.reset(); }

void PhysicsScene::onEnter() {
    Scene::onEnter();
    scheduleUpdateWithPriority(UPDATE_PRIORITY);
}

void PhysicsScene::update(float dt) {
    if (world_->isAutoStep()) world_->step(dt);
}

}  // namespace engine
