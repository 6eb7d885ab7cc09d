#pragma once

#include <new>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "base/Vec2.h"

// The definitions a physics-shape file holds, as PhysicsShapeCache keeps
// them: a body's settings and its fixtures, each fixture a material, the
// collision bits and either polygons or one circle. Lengths are already
// divided by the load's scale factor; the anchor point is relative (0..1).
// Header-only on purpose: the resource generator reads shape files with the
// same rules and links no physics.
namespace physics_shapes {

// A new object owned by the returned pointer alone (no autorelease, so a
// tool without a frame loop leaks nothing).
template <typename T>
engine::RefPtr<T> makeOwned() {
    T* object = new (std::nothrow) T();
    engine::RefPtr<T> owned(object);
    if (object) object->release();
    return owned;
}

class Polygon : public engine::Ref {
public:
    std::vector<engine::Vec2> vertices;
    int numVertices = 0;
};

enum class FixtureType { POLYGON = 0, CIRCLE = 1 };

class FixtureData : public engine::Ref {
public:
    FixtureType fixtureType = FixtureType::POLYGON;
    float density = 0;
    float restitution = 0;
    float friction = 0;
    int tag = 0;
    int group = 0;
    int categoryMask = 0;
    int collisionMask = 0;
    int contactTestMask = 0;
    engine::Vec2 center;
    float radius = 0;
    engine::RefVector<Polygon> polygons;
};

class BodyDef : public engine::Ref {
public:
    engine::Vec2 anchorPoint;
    engine::RefVector<FixtureData> fixtures;
    bool isDynamic = false;
    bool affectedByGravity = false;
    bool allowsRotation = false;
    float linearDamping = 0;
    float angularDamping = 0;
    float velocityLimit = 0;
    float angularVelocityLimit = 0;
};

}  // namespace physics_shapes
