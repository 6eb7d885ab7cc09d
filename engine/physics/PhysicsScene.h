#pragma once

#include <memory>

#include "physics/PhysicsWorld.h"
#include "core/scene/Scene.h"

namespace engine {

// A scene that owns a physics world. While it is on stage it steps the world
// by every frame's time (scaled, so a time scale of 0 freezes it), before the
// other per-frame updates, unless automatic stepping is off.
class PhysicsScene : public Scene {
public:
    ENGINE_CREATE_FUNC(PhysicsScene)
    bool init() override;
    std::string getClassName() const override { return "PhysicsScene"; }

    PhysicsWorld* getPhysicsWorld() const { return world_.get(); }

    void onEnter() override;
    void update(float dt) override;

    // Lower runs first.
    static constexpr int UPDATE_PRIORITY = -1000000;

protected:
    PhysicsScene() = default;
    ~PhysicsScene() override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
