/*
 * Keeps a Chipmunk body in line with the settings, shapes and node held on the engine side.
 * Setters store a value and pass it on, through applyMass for mass and moment and limitSpeeds for
 * motion, while the BodyIntegration hooks apply gravity, damping and limits as the space steps.
 * Adding or removing shapes and switching the type wait until the world is unlocked, with
 * references held so that the objects outlive the delay. shapes_ and countsMass_ run in parallel
 * by index and must change together. A PhysicsNodeLink in the node's user object leads to the
 * body, and node_ leads back.
 */
#include "physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>

#include "base/Create.h"
#include "physics/CpConvert.h"
#include "physics/NodePose.h"
#include "physics/PhysicsNodeLink.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsShapeBox.h"
#include "physics/PhysicsShapeCircle.h"
#include "physics/PhysicsShapeEdgeBox.h"
#include "physics/PhysicsShapePolygon.h"
#include "physics/PhysicsWorld.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/scene/Node.h"

namespace engine {

// Chipmunk's per-body integration hooks: gravity per body, damping, limits.
class BodyIntegration {
public:
    // Damping and limits come after Chipmunk's own update, so the speed gained from gravity in
    // this step is damped and limited too.
    static void velocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
        PhysicsBody* self = of(body);
        cpBodyUpdateVelocity(body, self->gravityEnabled_ ? gravity : cpvzero, damping, dt);
        self->dampSpeeds(dt);
        self->limitSpeeds();
    }
    // Limits again just before moving, so a velocity set or an impulse given
    // between steps never carries the body faster than allowed.
    static void position(cpBody* body, cpFloat dt) {
        of(body)->limitSpeeds();
        cpBodyUpdatePosition(body, dt);
    }

private:
    static PhysicsBody* of(cpBody* body) { return static_cast<PhysicsBody*>(cpBodyGetUserData(body)); }
};

namespace {
// NaN fails the comparison and infinity fails isfinite, so both are refused.
bool isPositive(float value) { return value > 0 && std::isfinite(value); }
}  // namespace

// A mass and moment of 1 match what getMass and getMoment answer for a body without shapes. The
// user data is how the hooks get from the Chipmunk body back to this object.
PhysicsBody::PhysicsBody() : body_(cpBodyNew(1, 1)) {
    cpBodySetUserData(body_, this);
    cpBodySetVelocityUpdateFunc(body_, &BodyIntegration::velocity);
    cpBodySetPositionUpdateFunc(body_, &BodyIntegration::position);
}

PhysicsBody::~PhysicsBody() {
    // Shapes can outlive this body through other references, so they let go of the Chipmunk body
    // before it is freed.
    for (PhysicsShape* shape : shapes_) shape->detach();
    cpBodyFree(body_);
}

PhysicsBody* PhysicsBody::create() {
    return finishCreate(new (std::nothrow) PhysicsBody());
}

// When the shape could not be created, addShape ignores the nullptr and the caller still gets a
// body, without shapes.
PhysicsBody* PhysicsBody::createWith(PhysicsShape* shape) {
    PhysicsBody* body = create();
    if (body) body->addShape(shape);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return createWith(PhysicsShapeCircle::create(radius, material, offset));
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return createWith(PhysicsShapeBox::create(size, material, offset));
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    return createWith(PhysicsShapePolygon::create(points, count, material, offset));
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset) {
    PhysicsBody* body = createWith(PhysicsShapeEdgeBox::create(size, material, border, offset));
    if (body) body->setDynamic(false);
    return body;
}

template <typename Fn>
void PhysicsBody::whenUnlocked(Fn&& fn) {
    if (world_) world_->runUnlocked(std::function<void()>(std::forward<Fn>(fn)));
    else fn();
}

// --- node ---

void PhysicsBody::setOnNode(Node* node, PhysicsBody* body) {
    if (!node) {
        log("PhysicsBody::setOnNode: no node; ignored");
        return;
    }
    // Keeps the body alive while its previous node drops the link to it.
    RefPtr<PhysicsBody> keep(body);
    PhysicsBody* old = getFromNode(node);
    // Also covers a node without a body given nullptr: a user object of another kind stays in its
    // slot.
    if (old == body) return;
    if (old) old->releaseNode();
    if (!body) {
        node->setUserObject(nullptr);
        return;
    }
    // The previous node is read first because releaseNode clears node_.
    if (Node* previous = body->node_) {
        body->releaseNode();
        previous->setUserObject(nullptr);
    }
    body->node_ = node;
    // Must follow releaseNode, which sets this mark when the body is in no world. Attaching to a
    // node cancels the earlier removal.
    body->removedOnRequest_ = false;
    body->synced_ = false;
    node->setUserObject(PhysicsNodeLink::create(body));
}

PhysicsBody* PhysicsBody::getFromNode(const Node* node) {
    auto* link = node ? dynamic_cast<PhysicsNodeLink*>(node->getUserObject()) : nullptr;
    return link ? link->getBody() : nullptr;
}

void PhysicsBody::releaseNode() {
    // Forgetting the link or leaving the world may drop the last other reference while this method
    // still runs.
    RefPtr<PhysicsBody> self(this);
    if (node_) {
        auto* link = dynamic_cast<PhysicsNodeLink*>(node_->getUserObject());
        // The slot may hold another object or another body's link by now; those are left alone.
        if (link && link->getBody() == this) link->forget();
    }
    node_ = nullptr;
    removeFromWorld();
}

// Unlike releaseNode, does not touch the node or its user object.
void PhysicsBody::nodeGone() {
    node_ = nullptr;
    removeFromWorld();
}

void PhysicsBody::removeFromWorld() {
    if (world_) world_->removeBody(this);
    else removedOnRequest_ = true;
}

// --- shapes ---

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment) {
    if (!shape) return nullptr;
    if (shape->body_ == this) return shape;
    // A shape removed during a step has no body any more but can still be in the space until the
    // step ends, so a missing body alone does not make it free to take.
    if (shape->body_ || shape->isInSpace()) {
        log("PhysicsBody::addShape: the shape belongs to another body; ignored");
        return nullptr;
    }
    shapes_.pushBack(shape);
    countsMass_.push_back(addMassAndMoment);
    shape->attach(this, body_, scale_);
    if (world_) {
        RefPtr<PhysicsShape> added(shape);
        PhysicsWorld* world = world_;
        world->runUnlocked([world, added] {
            // By the time this runs the shape may have been removed again, or its body may have
            // left this world, so both are checked anew.
            PhysicsBody* owner = added->getBody();
            if (owner && owner->world_ == world) world->addShapeToSpace(added);
        });
    }
    applyMass();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    const long index = shapes_.indexOf(shape);
    if (index < 0) return;
    // Erasing from shapes_ may drop the last reference, and the shape is still needed below.
    RefPtr<PhysicsShape> removed(shape);
    shapes_.erase(static_cast<size_t>(index));
    countsMass_.erase(countsMass_.begin() + index);
    // No contact is reported for it from now on, even within the current step.
    shape->body_ = nullptr;
    if (world_) {
        PhysicsWorld* world = world_;
        RefPtr<PhysicsBody> owner(this);  // its chipmunk body holds the shape until then
        world->runUnlocked([world, removed, owner] {
            world->removeShapeFromSpace(removed);
            // A body may have taken the shape again before this runs, for instance when it was
            // added and removed within one step; then it must stay attached.
            if (!removed->getBody()) removed->detach();
        });
    } else {
        shape->detach();
    }
    applyMass();
}

void PhysicsBody::removeAllShapes() {
    while (!shapes_.empty()) removeShape(shapes_.back());
}

PhysicsShape* PhysicsBody::getShape(int tag) const {
    for (PhysicsShape* shape : shapes_)
        if (shape->getTag() == tag) return shape;
    return nullptr;
}

void PhysicsBody::shapesChanged() { applyMass(); }

// --- kind of motion and mass ---

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    RefPtr<PhysicsBody> self(this);
    // isDynamic gives the new value at once, while the Chipmunk body changes its type only when
    // the world is unlocked. The captured reference keeps this body alive until then.
    whenUnlocked([self] { self->applyType(); });
}

// A non-dynamic body becomes kinematic, a type that keeps moving at its set velocity, so both
// speeds are cleared. Chipmunk resets mass and moment when the type changes, so applyMass must
// come last to restore them for a dynamic body.
void PhysicsBody::applyType() {
    cpBodySetType(body_, dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    if (!dynamic_) {
        cpBodySetVelocity(body_, cpvzero);
        cpBodySetAngularVelocity(body_, 0);
    }
    applyMass();
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    // An infinite moment stops torques from changing the spin but would not end a spin already
    // there. The stored moment is kept and returns when rotation is enabled again.
    if (!enable) cpBodySetAngularVelocity(body_, 0);
    applyMass();
}

void PhysicsBody::setMass(float mass) {
    if (!isPositive(mass)) {
        log("PhysicsBody::setMass: %g is not a positive mass; ignored", static_cast<double>(mass));
        return;
    }
    mass_ = mass;
    massSet_ = true;
    applyMass();
}

void PhysicsBody::setMoment(float moment) {
    // Infinity fails isPositive but is a valid moment, meaning that the body cannot be turned.
    if (!isPositive(moment) && moment != NO_LIMIT) {
        log("PhysicsBody::setMoment: %g is not a positive moment; ignored", static_cast<double>(moment));
        return;
    }
    moment_ = moment;
    momentSet_ = true;
    applyMass();
}

double PhysicsBody::shapeMass() const {
    double mass = 0;
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (countsMass_[i]) mass += shapes_.at(i)->getMass();
    return mass;
}

float PhysicsBody::getMass() const {
    if (massSet_) return mass_;
    const double mass = shapeMass();
    return mass > 0 ? static_cast<float>(mass) : 1.0f;
}

// Scales the shapes' summed moment to the given mass: shapes of mass 2 with moment 8, on a body
// set to mass 6, give 8 * 6 / 2 = 24. Without a usable shape mass or moment the mass itself serves
// as the moment, which keeps it above zero.
double PhysicsBody::computedMoment(double mass) const {
    const double ownMass = shapeMass();
    if (!(ownMass > 0)) return mass;
    double moment = 0;
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (countsMass_[i]) moment += shapes_.at(i)->momentForMass(shapes_.at(i)->getMass());
    return moment > 0 ? moment * mass / ownMass : mass;
}

float PhysicsBody::getMoment() const {
    // Rotation off wins over a moment that was set, and a set moment wins over the computed one.
    if (!rotationEnabled_) return NO_LIMIT;
    if (momentSet_) return moment_;
    return static_cast<float>(computedMoment(getMass()));
}

void PhysicsBody::applyMass() {
    // Chipmunk accepts a mass only for dynamic bodies. The type is asked of the Chipmunk body, not
    // of dynamic_, because a switch may still be waiting for the step to end; applyType calls this
    // again afterwards.
    if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return;
    cpBodySetMass(body_, getMass());
    cpBodySetMoment(body_, rotationEnabled_ ? static_cast<double>(getMoment()) : INFINITY);
}

// --- motion ---

void PhysicsBody::setPosition(const Vec2& position) { cpBodySetPosition(body_, toCp(position)); }

Vec2 PhysicsBody::getPosition() const { return fromCp(cpBodyGetPosition(body_)); }

void PhysicsBody::setRotation(float degrees) { cpBodySetAngle(body_, NodePose::radiansFromNodeDegrees(degrees)); }

float PhysicsBody::getRotation() const {
    return NodePose::nodeDegreesFromRadians(static_cast<float>(cpBodyGetAngle(body_)));
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    cpBodySetVelocity(body_, toCp(velocity));
    limitSpeeds();
}

Vec2 PhysicsBody::getVelocity() const { return fromCp(cpBodyGetVelocity(body_)); }

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    // With rotation off the given spin is dropped, not kept for later.
    cpBodySetAngularVelocity(body_, rotationEnabled_ ? radiansPerSecond : 0);
    limitSpeeds();
}

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(body_)); }

void PhysicsBody::setVelocityLimit(float limit) {
    // A NaN limit would fail both comparisons in limitSpeeds and so lift the limit unnoticed.
    if (std::isnan(limit)) return;
    velocityLimit_ = limit;
    limitSpeeds();
}

void PhysicsBody::setAngularVelocityLimit(float limit) {
    if (std::isnan(limit)) return;
    angularVelocityLimit_ = limit;
    limitSpeeds();
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset) {
    if (!dynamic_) return;
    // The offset turns with the body: (1, 0) on a body turned a quarter counter-clockwise is the
    // point one unit above its position.
    const cpVect point = cpvadd(cpBodyGetPosition(body_), cpvrotate(toCp(offset), cpvforangle(cpBodyGetAngle(body_))));
    cpBodyApplyImpulseAtWorldPoint(body_, toCp(impulse), point);
    limitSpeeds();
}

// A damping of 0.5 over a step of 0.1 leaves 0.95 of the speed. The factor stops at zero, so a
// strong damping or a long step halts the body instead of reversing it.
void PhysicsBody::dampSpeeds(double dt) {
    if (linearDamping_ > 0)
        cpBodySetVelocity(body_, cpvmult(cpBodyGetVelocity(body_), std::max(0.0, 1.0 - linearDamping_ * dt)));
    if (angularDamping_ > 0)
        cpBodySetAngularVelocity(body_, cpBodyGetAngularVelocity(body_) * std::max(0.0, 1.0 - angularDamping_ * dt));
}

// Scaling the whole vector keeps its direction: velocity (6, 8) under a limit of 5 has speed 10
// and becomes (3, 4). A negative limit acts like 0, and an infinite one is never exceeded.
void PhysicsBody::limitSpeeds() {
    const cpVect velocity = cpBodyGetVelocity(body_);
    const double speed = cpvlength(velocity);
    if (velocityLimit_ <= 0) {
        if (speed > 0) cpBodySetVelocity(body_, cpvzero);
    } else if (speed > velocityLimit_) {
        cpBodySetVelocity(body_, cpvmult(velocity, velocityLimit_ / speed));
    }
    const double spin = cpBodyGetAngularVelocity(body_);
    const double spinLimit = std::max(0.0f, angularVelocityLimit_);
    if (std::fabs(spin) > spinLimit) cpBodySetAngularVelocity(body_, spin > 0 ? spinLimit : -spinLimit);
}

// --- identity and masks ---

void PhysicsBody::setGroup(int group) {
    // Replaces a group set on a single shape earlier; the mask setters below do the same with
    // their masks.
    group_ = group;
    for (PhysicsShape* shape : shapes_) shape->setGroup(group);
}

void PhysicsBody::setCategoryBitmask(int mask) {
    category_ = mask;
    for (PhysicsShape* shape : shapes_) shape->setCategoryBitmask(mask);
}

void PhysicsBody::setCollisionBitmask(int mask) {
    collision_ = mask;
    for (PhysicsShape* shape : shapes_) shape->setCollisionBitmask(mask);
}

void PhysicsBody::setContactTestBitmask(int mask) {
    contactTest_ = mask;
    for (PhysicsShape* shape : shapes_) shape->setContactTestBitmask(mask);
}

// --- world bookkeeping ---

void PhysicsBody::rescale(const Vec2& scale) {
    if (scale == scale_) return;
    scale_ = scale;
    for (PhysicsShape* shape : shapes_) shape->rescale(scale);
    // Mass and moment follow from the shapes' areas, so they are worked out again once all shapes
    // have the new scale.
    applyMass();
}

PhysicsBody::Pose PhysicsBody::bodyPose() const {
    return {fromCp(cpBodyGetPosition(body_)), static_cast<float>(cpBodyGetAngle(body_))};
}

// Velocity and spin are left as they are. lastBodyPose_ is read back from the body, so it equals
// what bodyPose answers right after the move.
void PhysicsBody::teleport(const Pose& pose) {
    cpBodySetPosition(body_, toCp(pose.position));
    cpBodySetAngle(body_, pose.angle);
    lastBodyPose_ = bodyPose();
}

}  // namespace engine
