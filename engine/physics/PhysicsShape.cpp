/*
 * Keeps a shape's material together with the chipmunk shapes built for it on one body. attach()
 * asks the subclass for geometry at a scale, rescale() refits it in place and detach() frees it.
 * The single-value setters copy the material, change one field and go through setMaterial(), which
 * updates the chipmunk shapes.
 */
#include "physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include "physics/PhysicsBody.h"

namespace engine {

PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material, const Vec2& offset)
    : type_(type), material_(material), offset_(offset) {}

PhysicsShape::~PhysicsShape() { detach(); }

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    // Compared before material_ is overwritten. A new density changes the mass, so the body is
    // told; friction and restitution alone do not affect it.
    const bool massChanged = material.density != material_.density;
    material_ = material;
    applyMaterial();
    if (massChanged && body_) body_->shapesChanged();
}

void PhysicsShape::setDensity(float density) {
    PhysicsMaterial material = material_;
    material.density = density;
    setMaterial(material);
}

void PhysicsShape::setRestitution(float restitution) {
    PhysicsMaterial material = material_;
    material.restitution = restitution;
    setMaterial(material);
}

void PhysicsShape::setFriction(float friction) {
    PhysicsMaterial material = material_;
    material.friction = friction;
    setMaterial(material);
}

float PhysicsShape::getArea() const { return static_cast<float>(areaAt(scale_)); }

float PhysicsShape::getMass() const { return material_.density * getArea(); }

void PhysicsShape::attach(PhysicsBody* body, cpBody* chipmunkBody, const Vec2& scale) {
    detach();
    body_ = body;
    scale_ = scale;
    shapes_ = makeShapes(chipmunkBody, scale);
    for (cpShape* shape : shapes_) {
        // The contact callback gets from a chipmunk shape back to this object through the user
        // data.
        cpShapeSetUserData(shape, this);
        // Masks and groups are decided by the world's contact rule.
        cpShapeSetFilter(shape, CP_SHAPE_FILTER_ALL);
    }
    applyMaterial();
}

void PhysicsShape::detach() {
    for (cpShape* shape : shapes_) cpShapeFree(shape);
    shapes_.clear();
    body_ = nullptr;
}

bool PhysicsShape::isInSpace() const {
    for (cpShape* shape : shapes_)
        if (cpShapeGetSpace(shape)) return true;
    return false;
}

void PhysicsShape::rescale(const Vec2& scale) {
    if (scale == scale_) return;
    scale_ = scale;
    // With no chipmunk shapes only the scale is stored, and area and moment use it.
    if (!shapes_.empty()) refitShapes(shapes_, scale);
}

void PhysicsShape::applyMaterial() {
    for (cpShape* shape : shapes_) {
        cpShapeSetElasticity(shape, material_.restitution);
        cpShapeSetFriction(shape, material_.friction);
    }
}

}  // namespace engine
