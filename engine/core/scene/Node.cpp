/*
 * Implements the scene tree: geometry, inherited colour and opacity, child order, entering and
 * leaving the stage, and the forwarding of actions and timers to the director's managers.
 * Displayed colour and opacity are cached and pushed down to children on change, whereas
 * transforms are rebuilt from the fields on request. onEnter() sets running_ and resumes the
 * node's timers, actions and listeners; onExit() pauses them and clears it. Walks that call
 * overridable hooks go over a copy of children_, since a hook may change the list.
 */
#include "core/scene/Node.h"

#include <cmath>

#include "base/Create.h"
#include "core/actions/Action.h"
#include "core/actions/ActionManager.h"
#include "base/Log.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/Touch.h"
#include "core/scene/Renderer.h"
#include "core/scene/Scene.h"
#include "core/scheduler/Scheduler.h"

namespace engine {

namespace {

// One counter for all parents, raised before use: the first insertion gets 1 and later ones rank
// higher.
unsigned long long nextOrderOfArrival = 0;

// Cosine and sine of an angle in degrees, exact at multiples of 90 so that
// flips and quarter turns give exact boxes.
void cosSinDegrees(float degrees, float& c, float& s) {
    // fmod keeps the sign of its input, so -90 stays -90 here; the next line makes it 270, which
    // hits an exact case below.
    float turns = std::fmod(degrees, 360.0f);
    if (turns < 0) turns += 360.0f;
    if (turns == 0) { c = 1; s = 0; return; }
    if (turns == 90) { c = 0; s = 1; return; }
    if (turns == 180) { c = -1; s = 0; return; }
    if (turns == 270) { c = 0; s = -1; return; }
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    c = std::cos(radians);
    s = std::sin(radians);
}

}  // namespace

Node* Node::create() {
    return finishCreate(new (std::nothrow) Node(), [&](Node* node) { return node->init(); });
}

Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    // A child held elsewhere can outlive this node, and its parent_ would then point to freed
    // memory.
    for (Node* child : children_) child->parent_ = nullptr;
    // The managers know this node by its address, so its entries must go before the memory does.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

// --- geometry ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    onTransformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    onTransformChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on 100 x 40 gives (50, 20).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    onTransformChanged();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    onTransformChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    onTransformChanged();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    onTransformChanged();
}

void Node::setRotation3D(const Vec3& degrees) {
    rotationX_ = degrees.x;
    rotationY_ = degrees.y;
    rotation_ = degrees.z;
    onTransformChanged();
}

AffineTransform Node::getNodeToParentTransform() const {
    float flipX, flipY, unused;
    // Turns about the x and y axes are flattened to two dimensions by keeping only their cosine as
    // a scale factor: 180 degrees about y gives -1, a mirror image, and 60 degrees gives half the
    // width.
    cosSinDegrees(rotationY_, flipX, unused);
    cosSinDegrees(rotationX_, flipY, unused);
    const float sx = scaleX_ * flipX;
    const float sy = scaleY_ * flipY;
    float c, s;
    cosSinDegrees(-rotation_, c, s);  // clockwise positive

    // With unit scale and a rotation of 90, c is 0 and s is -1, so the x axis maps to (0, -1),
    // pointing down.
    AffineTransform t{c * sx, s * sx, -s * sy, c * sy, 0, 0};
    const Vec2 anchor = getAnchorPointInPoints();
    // base is where the anchor lands in the parent. When the anchor is ignored for placement,
    // position_ means the unscaled bottom-left corner, so the anchor offset is added.
    const Vec2 base = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    // The shift is chosen so that the anchor maps exactly to base. For size 100 x 100, a middle
    // anchor, scale 2 and position (10, 10), tx is 10 - 2 * 50 = -90; with the anchor ignored,
    // base.x is 60 and tx is -40.
    t.tx = base.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = base.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returns before the children are reached, so hiding a node hides its whole subtree.
    if (!visible_) return;
    const AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    // Children stay sorted by local z, so the ones behind come first.
    const RefVector<Node> children = children_;  // a draw may change the tree
    size_t i = 0;
    // Children with negative z are drawn before the node and so lie behind it. With z values -1, 0
    // and 2 this loop stops at index 1, and the loop after draw() carries on from there.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) children.at(i)->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i) children.at(i)->visit(renderer, nodeToWorld);
}

void Node::visit() {
    Renderer* renderer = Renderer::getDefault();
    // Without a default renderer the call draws nothing.
    if (renderer) visit(*renderer, renderer->getModelView());
}

void Node::draw(Renderer&, const AffineTransform&) {}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Goes from the node up to the root, so each ancestor's transform is applied after those below
    // it; another order would give a different result.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the bottom-left corner: with a middle anchor on 100 x
    // 100, node point (60, 50) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// --- opacity and colour ---

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    const bool inherit = parent_ && parent_->cascadeOpacity_;
    // 255 is the neutral factor, used for a root or under a parent that does not cascade.
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 does not overflow; the division rounds down,
    // and 128 under 128 gives 64.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    if (enabled) {
        updateCascadeOpacity();
        return;
    }
    displayedOpacity_ = realOpacity_;
    // With the flag off, updates stop at this node, so the children are reset once here; otherwise
    // they would keep the last inherited factor.
    for (Node* child : children_) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    const bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Scales each channel on its own, rounding down: 200 under a parent channel of 128 gives 100.
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    if (enabled) {
        updateCascadeColor();
        return;
    }
    displayedColor_ = realColor_;
    // White is the neutral factor for colour; this takes the former tint off the children, which
    // later updates no longer reach.
    for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
}

// --- order ---

void Node::setLocalZOrder(int z) {
    // An unchanged z must not reinsert the node, as that would move it past siblings with the same
    // z.
    if (z == localZOrder_) return;
    if (parent_) {
        // The parent's list is sorted by z, so the parent has to move the node along with changing
        // the value.
        parent_->reorderChild(this, z);
        return;
    }
    localZOrder_ = z;
}

void Node::reorderChild(Node* child, int localZOrder) {
    const long index = child ? children_.indexOf(child) : -1;
    // Covers both a null child and a node that belongs to another parent.
    if (index < 0) return;
    // erase() may drop the last reference, and the child is still needed for the insertion.
    RefPtr<Node> keep = child;
    children_.erase(static_cast<size_t>(index));
    insertChild(child, localZOrder);
}

// Children stay sorted by (z, arrival); the child arrives now, so it goes
// after every sibling with z at or below its own.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // The search runs from the back: inserting z 0 into -1, 0, 0, 2 steps over the 2 and lands at
    // index 3.
    size_t position = children_.size();
    while (position > 0 && children_.at(position - 1)->localZOrder_ > localZOrder) --position;
    children_.insert(position, child);
}

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    // The check starts at this node and goes up to the root. A cycle would make every walk along
    // parent_ endless and keep the nodes owning each other.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("Node::addChild: a node cannot be added under itself; ignored");
            return;
        }
    }
    insertChild(child, localZOrder);
    // Must come before the two cascade updates, which read the parent's displayed values through
    // it.
    child->parent_ = this;
    child->updateCascadeOpacity();
    child->updateCascadeColor();
    // A child that joins a running parent enters at once. If the parent's transition is still
    // going on, the second hook comes later, when the parent's own call reaches its children.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    const long index = child ? children_.indexOf(child) : -1;
    if (index >= 0) detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Holds the child through its hooks and past the erase(), since its displayed values are still
    // updated at the end.
    RefPtr<Node> keep = child;
    // The exit hooks run while the child is still attached, so they can reach its parent and
    // scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list.
    const long now = children_.indexOf(child);
    // A hook may have removed the child already, in which case nothing is left to do; if it
    // removed an earlier sibling, the index has moved down by one.
    if (now >= 0) index = static_cast<size_t>(now);
    else return;
    child->parent_ = nullptr;
    children_.erase(index);
    // Takes this parent's share out of the cached value, so a detached child shows its own opacity
    // again.
    if (cascadeOpacity_) child->updateDisplayedOpacity(255);
    if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns; no
    // member may be used after it.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RefVector<Node> old = children_;
    // A hook may already have removed a later child of the copy; removeChild() no longer finds
    // that one and skips it.
    for (Node* child : old) removeChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
    else log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
    else log("Node::removeChildByName: no child named %s", name.c_str());
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only. With duplicate tags the first in z order wins, and equal z
    // goes by arrival.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findChildByNameRecursive(const std::string& name) const {
    for (Node* child : children_) {
        // Each child is tested before its own subtree, depth first, so a deep match under an
        // earlier child beats a direct child further on. The starting node itself is not tested.
        if (child->name_ == name) return child;
        if (Node* found = child->findChildByNameRecursive(name)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Gives null when the topmost ancestor is not a scene, as for a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- life cycle ---

void Node::onEnter() {
    // Cleared first, so a child added while entering does not get the finish hook ahead of time.
    transitionFinished_ = false;
    running_ = true;
    resume();
    // Copied after running_ is set: children present now are entered by this loop, and ones added
    // from a hook are entered by addChild(), so none is entered twice.
    RefVector<Node> children = children_;
    for (Node* child : children) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    RefVector<Node> children = children_;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children = children_;
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Actions and timers added from now on start paused, because they are registered with
    // !running_.
    running_ = false;
    RefVector<Node> children = children_;
    for (Node* child : children) child->onExit();
}

void Node::cleanup() {
    // Only actions and timers are dropped. Event listeners stay registered until the destructor,
    // so a node that is added again can hear events again.
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node> children = children_;
    for (Node* child : children) child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // Off stage the action is added paused, and onEnter() sets it going through resume().
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager_->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }

long Node::getNumberOfRunningActions() const {
    return static_cast<long>(actionManager_->getNumberOfRunningActionsInTarget(this));
}

// --- schedules ---

// The node stays alive until the pool drains even if the callback removes it.
std::function<void(float)> Node::guardedCallback(const std::function<void(float)>& callback) {
    // Holds a plain pointer to the node, which stays valid because the destructor unschedules
    // everything for it; the callback is kept as a copy.
    return [this, callback](float dt) {
        retain();
        callback(dt);
        autorelease();
    };
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update(), so a subclass only has to override that method.
    scheduler_->scheduleUpdate(this, priority, !running_, guardedCallback([this](float dt) { update(dt); }));
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!callback || key.empty()) {
        log("Node::schedule: a callback and a key are needed; ignored");
        return;
    }
    scheduler_->schedule(guardedCallback(callback), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat count of 0 means no further runs after the first.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler_->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

void Node::pause() {
    // Acts on this node alone; a subtree follows only because onEnter() and onExit() call their
    // counterparts on the children.
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    eventDispatcher_->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    eventDispatcher_->resumeEventListenersForTarget(this);
}

}  // namespace engine
