#pragma once

#include <vector>

#include "physics/PhysicsMaterial.h"
#include "base/Ref.h"
#include "base/Vec2.h"

struct cpBody;
struct cpShape;

namespace engine {

class PhysicsBody;

// A collision shape of a body, in the body's own units: points relative to the
// anchor point of the body's node, before the node's scale. The chipmunk
// geometry follows the node's world scale.
//
// Bit masks (group rule first): two shapes with the same non-zero group always
// collide when the group is positive and never meet when it is negative;
// otherwise they collide when (a.category & b.collision) and
// (b.category & a.collision) are both non-zero, and their contact is reported
// when (a.category & b.contactTest) or (b.category & a.contactTest) is.
class PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, POLYGON, BOX, EDGE_BOX };
    static constexpr int ALL_BITS = -1;

    Type getType() const { return type_; }
    // The body the shape was added to, or nullptr.
    PhysicsBody* getBody() const { return body_; }

    const PhysicsMaterial& getMaterial() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return material_.density; }
    void setDensity(float density);
    float getRestitution() const { return material_.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return material_.friction; }
    void setFriction(float friction);

    const Vec2& getOffset() const { return offset_; }
    // Area at the scale the shape is built for (1 until its body has a node).
    float getArea() const;
    // density * area.
    float getMass() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setGroup(int group) { group_ = group; }
    int getGroup() const { return group_; }
    void setCategoryBitmask(int mask) { category_ = mask; }
    int getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(int mask) { collision_ = mask; }
    int getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(int mask) { contactTest_ = mask; }
    int getContactTestBitmask() const { return contactTest_; }

protected:
    PhysicsShape(Type type, const PhysicsMaterial& material, const Vec2& offset);
    ~PhysicsShape() override;

    // Chipmunk shapes for a body at a node scale, and the same refitted in
    // place when the scale changes (refitting keeps the contacts chipmunk
    // already knows, so no new contact-begin fires for them).
    virtual std::vector<cpShape*> makeShapes(cpBody* body, const Vec2& scale) const = 0;
    virtual void refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const = 0;
    virtual double areaAt(const Vec2& scale) const = 0;
    // Moment of inertia about the body's origin for a given mass.
    virtual double momentAt(double mass, const Vec2& scale) const = 0;

    static Vec2 scaled(const Vec2& point, const Vec2& scale) { return {point.x * scale.x, point.y * scale.y}; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    void attach(PhysicsBody* body, cpBody* chipmunkBody, const Vec2& scale);
    // Frees the chipmunk shapes; they must be out of any space.
    void detach();
    void rescale(const Vec2& scale);
    double momentForMass(double mass) const { return momentAt(mass, scale_); }
    const std::vector<cpShape*>& chipmunkShapes() const { return shapes_; }
    bool isInSpace() const;
    void applyMaterial();

    Type type_;
    PhysicsMaterial material_;
    Vec2 offset_;
    int tag_ = 0;
    int group_ = 0;
    int category_ = ALL_BITS;
    int collision_ = ALL_BITS;
    int contactTest_ = 0;
    PhysicsBody* body_ = nullptr;
    std::vector<cpShape*> shapes_;
    Vec2 scale_{1, 1};
};

}  // namespace engine
