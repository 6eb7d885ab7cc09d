/*
 * Runs a chipmunk space alongside a scene graph. step() brings the list of bodies up to date,
 * moves bodies to follow their nodes, activates joints whose bodies are both present, advances the
 * space in equal substeps and writes the resulting poses back to the nodes. While the space is
 * stepping, locked_ is set, and bodies entering or leaving and joints being removed wait in
 * pending_ until the substep ends. Contacts arrive during that time and are decided by the contact
 * rule and, where reported, by event listeners.
 */
#include "physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <unordered_set>

#include "physics/ContactRule.h"
#include "physics/CpConvert.h"
#include "physics/NodePose.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsShape.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Node.h"

namespace engine {

// Chipmunk's collision callback, handed on to the world.
class ContactHandler {
public:
    static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
        cpShape* a = nullptr;
        cpShape* b = nullptr;
        cpArbiterGetShapes(arbiter, &a, &b);
        return static_cast<PhysicsWorld*>(data)->contactBegins(shapeOf(a), shapeOf(b));
    }

private:
    static PhysicsShape* shapeOf(cpShape* shape) { return static_cast<PhysicsShape*>(cpShapeGetUserData(shape)); }
};

namespace {

constexpr float kMoveTolerance = 1e-3f;   // points
constexpr float kTurnTolerance = 1e-5f;   // radians
constexpr float kSmallestScale = 1e-4f;  // keeps shapes from collapsing to a point

// Each axis is tested alone: a shift of x by 0.0005 does not count as a move, one of 0.002 does.
bool moved(const Vec2& position, float angle, const Vec2& lastPosition, float lastAngle) {
    return std::fabs(position.x - lastPosition.x) > kMoveTolerance ||
           std::fabs(position.y - lastPosition.y) > kMoveTolerance || std::fabs(angle - lastAngle) > kTurnTolerance;
}

// The sign survives, so mirrored nodes stay mirrored: 0 becomes 0.0001 and -0.00005 becomes
// -0.0001.
float usableScale(float scale) { return std::fabs(scale) < kSmallestScale ? std::copysign(kSmallestScale, scale) : scale; }

// Keeps a node alive until the frame's pool drain, like the dispatcher does
// for listener nodes.
void holdForFrame(Node* node) {
    if (!node) return;
    node->retain();
    node->autorelease();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene), space_(cpSpaceNew()) {
    cpSpaceSetGravity(space_, toCp(gravity_));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &ContactHandler::begin;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Queued changes use this world and its space, so they have to run before the space is freed.
    // Joints go before the bodies they hold.
    runPending();
    removeAllJoints();
    while (!bodies_.empty()) leave(bodies_.back());
    runPending();
    cpSpaceFree(space_);
}

PhysicsWorld* PhysicsWorld::of(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (auto* scene = dynamic_cast<const PhysicsScene*>(n)) return scene->getPhysicsWorld();
    return nullptr;
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    gravity_ = gravity;
    cpSpaceSetGravity(space_, toCp(gravity));
}

void PhysicsWorld::setSubsteps(int substeps) {
    if (substeps < 1) {
        log("PhysicsWorld::setSubsteps: %d is not a step count; ignored", substeps);
        return;
    }
    substeps_ = substeps;
}

void PhysicsWorld::step(float dt) {
    if (locked_) {
        log("PhysicsWorld::step: called during a step; ignored");
        return;
    }
    // Also stops NaN, which fails the comparison. A zero step leaves nodes and bodies as they are.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // The order matters: bodies must be members before they can follow their nodes, and a joint
    // takes its geometry from the poses they have just been given.
    refreshMembers();
    followNodes();
    connectJoints();
    const double substep = static_cast<double>(dt) / substeps_;
    for (int i = 0; i < substeps_; ++i) {
        // The lock covers one substep at a time, so a body removed by a contact listener in the
        // first substep is gone before the second.
        locked_ = true;
        cpSpaceStep(space_, substep);
        locked_ = false;
        runPending();
    }
    placeNodes();
}

// --- deferred changes ---

void PhysicsWorld::runUnlocked(std::function<void()> fn) {
    // Chipmunk does not allow objects to be added to or removed from a space while it steps.
    if (locked_) pending_.push_back(std::move(fn));
    else fn();
}

void PhysicsWorld::runPending() {
    while (!pending_.empty()) {
        // The queue is swapped out first because a queued function may queue more; the outer loop
        // then picks those up.
        std::vector<std::function<void()>> batch;
        batch.swap(pending_);
        for (auto& fn : batch) fn();
    }
}

// --- bodies ---

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body) return;
    if (body->world_ && body->world_ != this) {
        log("PhysicsWorld::addBody: the body is in another world; ignored");
        return;
    }
    // Cleared even when the body cannot enter yet, so that refreshMembers() may admit it later.
    body->removedOnRequest_ = false;
    if (body->world_ == this) return;
    // A body whose node is outside the scene joins when the node comes in.
    if (scene_ && body->node_ && !holdsNode(body->node_)) return;
    // The queued function holds a reference, and enter() checks world_ again, so two queued adds
    // enter the body once.
    RefPtr<PhysicsBody> keep(body);
    runUnlocked([this, keep] { enter(keep); });
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body) return;
    // Without this mark refreshMembers() would put the body back on the next step while its node
    // is still in the scene.
    body->removedOnRequest_ = true;
    leave(body);
}

void PhysicsWorld::removeAllBodies() {
    // A copy, because leave() erases from bodies_.
    RefVector<PhysicsBody> bodies = bodies_;
    for (PhysicsBody* body : bodies) removeBody(body);
}

PhysicsBody* PhysicsWorld::getBody(int tag) const {
    for (PhysicsBody* body : bodies_)
        if (body->getTag() == tag) return body;
    return nullptr;
}

void PhysicsWorld::enter(PhysicsBody* body) {
    if (body->world_) return;
    body->world_ = this;
    body->entryOrder_ = ++entries_;
    body->leaving_ = false;
    // Makes the next followNodes() place the body at its node whatever pose was recorded before.
    body->synced_ = false;
    bodies_.pushBack(body);
    cpSpaceAddBody(space_, body->body_);
    for (PhysicsShape* shape : body->shapes_) addShapeToSpace(shape);
    body->applyMass();
}

void PhysicsWorld::leave(PhysicsBody* body) {
    if (body->world_ != this) return;
    if (locked_) {
        // One queued departure is enough. Until it runs, the flag also makes contactBegins()
        // refuse contacts with this body.
        if (body->leaving_) return;
        body->leaving_ = true;
        RefPtr<PhysicsBody> keep(body);
        pending_.push_back([this, keep] { leave(keep); });
        return;
    }
    // The list may hold the last reference, and the body is still used below. Its constraints and
    // shapes leave the space before it does.
    RefPtr<PhysicsBody> keep(body);
    dropJointsOf(body);
    for (PhysicsShape* shape : body->shapes_) removeShapeFromSpace(shape);
    cpSpaceRemoveBody(space_, body->body_);
    body->world_ = nullptr;
    body->leaving_ = false;
    bodies_.eraseObject(body);
}

void PhysicsWorld::addShapeToSpace(PhysicsShape* shape) {
    for (cpShape* part : shape->chipmunkShapes())
        if (!cpShapeGetSpace(part)) cpSpaceAddShape(space_, part);
}

void PhysicsWorld::removeShapeFromSpace(PhysicsShape* shape) {
    for (cpShape* part : shape->chipmunkShapes())
        if (cpShapeGetSpace(part) == space_) cpSpaceRemoveShape(space_, part);
}

bool PhysicsWorld::holdsNode(const Node* node) const {
    for (const Node* n = node; n; n = n->getParent())
        if (n == scene_) return true;
    return false;
}

// --- the scene's bodies and their nodes ---

void PhysicsWorld::refreshMembers() {
    if (!scene_) return;
    std::vector<PhysicsBody*> found;
    collectBodies(scene_, found);
    const std::unordered_set<const PhysicsBody*> inScene(found.begin(), found.end());
    // Collected first, since leave() changes bodies_ during the walk. Bodies without a node are
    // not judged by the scene and stay.
    std::vector<PhysicsBody*> gone;
    for (PhysicsBody* body : bodies_)
        if (body->node_ && !inScene.count(body)) gone.push_back(body);
    for (PhysicsBody* body : gone) leave(body);
    for (PhysicsBody* body : found)
        if (!body->world_ && !body->removedOnRequest_) enter(body);
}

void PhysicsWorld::collectBodies(Node* node, std::vector<PhysicsBody*>& found) const {
    if (PhysicsBody* body = PhysicsBody::getFromNode(node)) found.push_back(body);
    for (Node* child : node->getChildren()) collectBodies(child, found);
}

void PhysicsWorld::followNodes() {
    for (PhysicsBody* body : bodies_) {
        if (!body->node_) continue;
        const NodePose pose = NodePose::of(body->node_);
        // A pose with NaN or infinity is skipped, and the body keeps its last usable one.
        if (!pose.isFinite()) continue;
        body->rescale({usableScale(pose.scale.x), usableScale(pose.scale.y)});
        if (!body->synced_ || moved(pose.position, pose.angle, body->nodePose_.position, body->nodePose_.angle))
            body->teleport({pose.position, pose.angle});
        body->nodePose_ = {pose.position, pose.angle};
        body->synced_ = true;
    }
}

void PhysicsWorld::placeNodes() {
    for (PhysicsBody* body : bodies_) {
        if (!body->node_) continue;
        const PhysicsBody::Pose now = body->bodyPose();
        const PhysicsBody::Pose& last = body->lastBodyPose_;
        // Exact comparison: a body the step did not move leaves its node untouched.
        if (now.position == last.position && now.angle == last.angle) continue;
        NodePose::place(body->node_, now.position, now.angle, now.angle != last.angle);
        // Read back because the node may not reproduce the pose exactly; followNodes() would
        // otherwise take the difference for a move made by the user.
        const NodePose placed = NodePose::of(body->node_);
        body->nodePose_ = {placed.position, placed.angle};
        body->lastBodyPose_ = now;
    }
}

// --- joints ---

void PhysicsWorld::addJoint(PhysicsJoint* joint) {
    if (!joint || joint->world_ == this) return;
    if (joint->world_) {
        log("PhysicsWorld::addJoint: the joint is in another world; ignored");
        return;
    }
    // The joint is only listed here; connectJoints() activates it at a later step, once both
    // bodies are in this world.
    joint->world_ = this;
    joints_.pushBack(joint);
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint) {
    if (!joint || joint->world_ != this) return;
    RefPtr<PhysicsJoint> keep(joint);
    // The joint leaves the list at once, but its constraint may have to wait for the substep to
    // end; keep holds the joint until then.
    joint->world_ = nullptr;
    joints_.eraseObject(joint);
    runUnlocked([this, keep] { keep->deactivate(space_); });
}

void PhysicsWorld::removeAllJoints() {
    RefVector<PhysicsJoint> joints = joints_;
    for (PhysicsJoint* joint : joints) removeJoint(joint);
}

void PhysicsWorld::connectJoints() {
    for (PhysicsJoint* joint : joints_)
        if (!joint->isActive() && joint->bodyA_->world_ == this && joint->bodyB_->world_ == this)
            joint->activate(space_);
}

void PhysicsWorld::dropJointsOf(PhysicsBody* body) {
    // Walking backwards keeps the remaining indices valid: erasing item 2 shifts only items
    // already visited.
    for (size_t i = joints_.size(); i-- > 0;) {
        PhysicsJoint* joint = joints_.at(i);
        if (joint->bodyA_.get() != body && joint->bodyB_.get() != body) continue;
        joint->deactivate(space_);
        joint->world_ = nullptr;
        joints_.erase(i);
    }
}

// --- contacts ---

bool PhysicsWorld::contactBegins(PhysicsShape* a, PhysicsShape* b) {
    if (!a || !b) return false;
    PhysicsBody* bodyA = a->getBody();
    PhysicsBody* bodyB = b->getBody();
    if (!bodyA || !bodyB || bodyA == bodyB) return false;
    if (bodyA->leaving_ || bodyB->leaving_) return false;
    if (!bodyA->isDynamic() && !bodyB->isDynamic()) return false;
    // Listeners see the shape whose body entered first as the first one, whichever order chipmunk
    // reports.
    if (bodyB->entryOrder_ < bodyA->entryOrder_) std::swap(a, b);
    const bool collides = ContactRule::collides(*a, *b);
    if (!ContactRule::reports(*a, *b)) return collides;
    const bool accepted = dispatchContactBegin(a, b);
    // Listeners can veto a collision but not create one: a pair that is reported without colliding
    // still passes through.
    return collides && accepted;
}

bool PhysicsWorld::dispatchContactBegin(PhysicsShape* a, PhysicsShape* b) {
    // A listener may remove shapes, bodies or nodes, so these references last until the dispatch
    // is over.
    RefPtr<PhysicsShape> keepA(a), keepB(b);
    RefPtr<PhysicsBody> bodyA(a->getBody()), bodyB(b->getBody());
    holdForFrame(bodyA->getNode());
    holdForFrame(bodyB->getNode());
    PhysicsContact contact(this, a, b);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&contact);
    return contact.isAccepted();
}

bool PhysicsWorld::injectContactBegin(PhysicsShape* a, PhysicsShape* b) {
    // Inside a step the outer call already holds the lock and will run the queue. Otherwise the
    // lock is taken here, so listeners meet the same deferred removals as in a real step.
    if (locked_) return contactBegins(a, b);
    locked_ = true;
    const bool accepted = contactBegins(a, b);
    locked_ = false;
    runPending();
    return accepted;
}

}  // namespace engine
