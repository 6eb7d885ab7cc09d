#pragma once

#include <functional>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"

struct cpSpace;

namespace engine {

class Node;
class PhysicsBody;
class PhysicsJoint;
class PhysicsShape;
class Scene;

// A Chipmunk space and the bodies in it.
//
// A world made for a scene holds the bodies of the nodes in that scene: each
// step first takes in the bodies of nodes that joined the scene and lets go of
// those whose node left it (a body taken out with removeBody stays out), then
// moves the bodies of nodes that something else moved, steps, and places the
// nodes of the bodies that moved. Bodies can also be added by hand (needed for
// bodies without a node, or for a world without a scene).
//
// Contacts: when two shapes start touching and their masks ask for it, a
// PhysicsContact event goes through the director's event dispatcher to the
// EventListenerPhysicsContact listeners; shape A is the one whose body entered
// the world first. Any listener returning false makes the pair pass through
// each other until they separate. Two static bodies never meet.
//
// Listeners may change anything: removals and shape or type changes asked for
// during a step take effect right after it (a body being removed reports no
// further contacts), and everything they touch stays alive until then.
//
// Stepping is deterministic: step(dt) makes `substeps` equal chipmunk steps.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene = nullptr);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the nearest physics scene holding the node, or nullptr.
    static PhysicsWorld* of(const Node* node);
    Scene* getScene() const { return scene_; }

    void setGravity(const Vec2& gravity);
    const Vec2& getGravity() const { return gravity_; }
    // The owning scene steps the world by the frame time while this is on.
    void setAutoStep(bool autoStep) { autoStep_ = autoStep; }
    bool isAutoStep() const { return autoStep_; }
    void setSubsteps(int substeps);
    int getSubsteps() const { return substeps_; }

    void step(float dt);
    // True while chipmunk is stepping (contact listeners run then).
    bool isLocked() const { return locked_; }

    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void removeAllBodies();
    // In order of entry.
    const RefVector<PhysicsBody>& getAllBodies() const { return bodies_; }
    PhysicsBody* getBody(int tag) const;

    // A joint acts once both its bodies are in the world; it leaves with
    // either of them.
    void addJoint(PhysicsJoint* joint);
    void removeJoint(PhysicsJoint* joint);
    void removeAllJoints();
    const RefVector<PhysicsJoint>& getAllJoints() const { return joints_; }

    // For tests: runs the contact-begin rules and listeners for two shapes as a
    // step would; returns whether the contact would go ahead (collide).
    bool injectContactBegin(PhysicsShape* a, PhysicsShape* b);

private:
    friend class PhysicsBody;
    friend class ContactHandler;

    void runUnlocked(std::function<void()> fn);
    void runPending();
    void addShapeToSpace(PhysicsShape* shape);
    void removeShapeFromSpace(PhysicsShape* shape);
    void enter(PhysicsBody* body);
    void leave(PhysicsBody* body);
    bool holdsNode(const Node* node) const;

    void refreshMembers();
    void collectBodies(Node* node, std::vector<PhysicsBody*>& found) const;
    void followNodes();
    void placeNodes();
    void connectJoints();
    void dropJointsOf(PhysicsBody* body);

    bool contactBegins(PhysicsShape* a, PhysicsShape* b);
    bool dispatchContactBegin(PhysicsShape* a, PhysicsShape* b);

    Scene* scene_;
    cpSpace* space_;
    Vec2 gravity_{0, -98};
    bool autoStep_ = true;
    int substeps_ = 1;
    bool locked_ = false;
    unsigned long long entries_ = 0;
    RefVector<PhysicsBody> bodies_;
    RefVector<PhysicsJoint> joints_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
