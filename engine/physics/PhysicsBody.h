#pragma once

#include <limits>
#include <string>
#include <vector>

#include "physics/PhysicsMaterial.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "base/Size.h"
#include "base/Vec2.h"

struct cpBody;

namespace engine {

class Node;
class PhysicsShape;
class PhysicsWorld;

// A rigid body: shapes, mass, motion, and the node it drives.
//
// Attached to a node (setOnNode), the body's origin is the node's anchor point
// and its shapes take the node's world scale. While the node is in a scene
// that owns a world, the body is in that world: after each step the node is
// placed where the body went, and before each step a node that something else
// moved (an action, a new parent, a moving parent) carries its body along,
// velocity kept.
//
// Dynamic bodies move under forces and contacts. Static ones (setDynamic(false);
// edge bodies start static) only move with their node; they never meet each
// other.
//
// Mass is density times area summed over the shapes added with their mass,
// unless set; a dynamic body without any area weighs 1. The moment follows the
// mass (scaled with it when the mass is set) unless set; rotation off makes it
// infinite.
class PhysicsBody : public Ref {
public:
    static constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();

    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                      float border = 1, const Vec2& offset = Vec2::ZERO);

    // --- node ---
    // Gives a node its body, replacing (and taking out of its world) the one it
    // had; nullptr only removes. A body moves from its previous node. Uses the
    // node's user-object slot.
    static void setOnNode(Node* node, PhysicsBody* body);
    static PhysicsBody* getFromNode(const Node* node);
    Node* getNode() const { return node_; }

    // --- world ---
    PhysicsWorld* getWorld() const { return world_; }
    // Leaves the world for good: it does not come back with its node.
    void removeFromWorld();

    // --- shapes ---
    // Returns the shape; nullptr is ignored. A shape belongs to one body.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const RefVector<PhysicsShape>& getShapes() const { return shapes_; }
    // The first shape with the tag, or nullptr.
    PhysicsShape* getShape(int tag) const;

    // --- kind of motion ---
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enable) { gravityEnabled_ = enable; }
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }

    // --- mass ---
    void setMass(float mass);
    float getMass() const;
    void setMoment(float moment);
    // Infinite while rotation is off.
    float getMoment() const;

    // --- motion (world units; angles counter-clockwise in radians, except the
    // rotation, which is in node degrees, clockwise) ---
    void setPosition(const Vec2& position);
    Vec2 getPosition() const;
    void setRotation(float degrees);
    float getRotation() const;
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    // Speeds never exceed the limits (0 holds the body still).
    void setVelocityLimit(float limit);
    float getVelocityLimit() const { return velocityLimit_; }
    void setAngularVelocityLimit(float limit);
    float getAngularVelocityLimit() const { return angularVelocityLimit_; }
    // Fraction of the speed lost per second.
    void setLinearDamping(float damping) { linearDamping_ = damping; }
    float getLinearDamping() const { return linearDamping_; }
    void setAngularDamping(float damping) { angularDamping_ = damping; }
    float getAngularDamping() const { return angularDamping_; }
    // An impulse in world axes at a point given in the body's own frame; the
    // velocity changes by impulse / mass at once.
    void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);

    // --- identity; the masks and the group are set on every shape ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setGroup(int group);
    int getGroup() const { return group_; }
    void setCategoryBitmask(int mask);
    int getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(int mask);
    int getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(int mask);
    int getContactTestBitmask() const { return contactTest_; }

protected:
    PhysicsBody();
    ~PhysicsBody() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsJoint;
    friend class PhysicsNodeLink;
    friend class PhysicsShape;
    friend class BodyIntegration;

    struct Pose {
        Vec2 position;
        float angle = 0;
    };

    static PhysicsBody* createWith(PhysicsShape* shape);

    void nodeGone();
    void releaseNode();
    void shapesChanged();
    void applyType();
    void applyMass();
    // Sum of density * area of the shapes that count.
    double shapeMass() const;
    double computedMoment(double mass) const;
    void dampSpeeds(double dt);
    void limitSpeeds();
    // Runs now, or after the current step when the world is in one.
    template <typename Fn>
    void whenUnlocked(Fn&& fn);

    // Called by the world.
    void rescale(const Vec2& scale);
    Pose bodyPose() const;
    void teleport(const Pose& pose);

    cpBody* body_;
    RefVector<PhysicsShape> shapes_;
    std::vector<bool> countsMass_;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;

    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;
    float mass_ = 0;
    float moment_ = 0;
    bool massSet_ = false;
    bool momentSet_ = false;
    float velocityLimit_ = NO_LIMIT;
    float angularVelocityLimit_ = NO_LIMIT;
    float linearDamping_ = 0;
    float angularDamping_ = 0;

    int tag_ = 0;
    std::string name_;
    int group_ = 0;
    int category_ = -1;
    int collision_ = -1;
    int contactTest_ = 0;

    // World bookkeeping.
    unsigned long long entryOrder_ = 0;
    bool leaving_ = false;
    bool removedOnRequest_ = false;
    bool synced_ = false;
    Vec2 scale_{1, 1};
    Pose nodePose_;
    Pose lastBodyPose_;
};

}  // namespace engine
