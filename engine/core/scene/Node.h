#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "base/AffineTransform.h"
#include "base/Color3B.h"
#include "base/Create.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "base/Vec3.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Scene;
class Touch;

// Defines `static T* create()` for a class with a default constructor and a
// `bool init()`: allocates, initialises and hands the object to the pool.
#define ENGINE_CREATE_FUNC(T)                                                    \
    static T* create() {                                                         \
        return ::engine::finishCreate(new (std::nothrow) T(),                    \
                                      [](T* object) { return object->init(); }); \
    }

// A scene-graph node: a transform, a colour, an ordered list of retained
// children, and the node's share of the scheduler, the action manager and the
// event dispatcher.
//
// Transform (parent space), applied to a point p of the node's own space:
//   translate(position) . rotate(-rotation, clockwise) . mirror . scale
//   . translate(-anchorPointInPoints)
// where mirror flips y when the 3D rotation about x is 180 and x when the one
// about y is 180 (cosine of the angle in general). With the anchor ignored for
// position (layers and scenes), the node's bottom-left corner sits at
// `position` while scale and rotation still pivot on the anchor.
//
// Children are kept sorted by (local z, order of arrival); a new child and a
// child whose z changes arrive last, so among equal z the later one is in
// front.
//
// A node that is not running (not on stage) has its schedules, actions and
// event listeners paused; entering the stage resumes them.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // Class name used by scene dumps and traces; game classes override it.
    virtual std::string getClassName() const { return "Node"; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale (the uniform scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Degrees about x, y and z; z is the 2D rotation. The game uses x and y
    // only as mirror flips (0 or 180).
    void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return {rotationX_, rotationY_, rotation_}; }

    // Parent-space axis-aligned box of the transformed content rectangle.
    virtual Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Same, relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- visibility, opacity, colour ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    // Own opacity times the parent's displayed opacity when cascading.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Recomputes the displayed values from the parent's (and cascades on).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- order ---
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Draw and touch order across the whole scene: higher is in front.
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    unsigned long long getOrderOfArrival() const { return orderOfArrival_; }
    void reorderChild(Node* child, int localZOrder);

    // --- identity ---
    static constexpr int INVALID_TAG = -1;
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first, pre-order search of the subtree in child order, the node
    // itself excluded.
    Node* findChildByNameRecursive(const std::string& name) const;
    template <typename T>
    T* getChildByName(const std::string& name) const { return static_cast<T*>(getChildByName(name)); }
    template <typename T>
    T* getChildByTag(int tag) const { return static_cast<T*>(getChildByTag(tag)); }
    const RefVector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    // --- drawing ---
    // Draws the subtree: children with a negative local z first, then the
    // node itself, then the other children; an invisible node draws nothing
    // of its subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // The same into Renderer::getDefault(), starting from its model-view
    // transform instead of the parent's (as a drawing pass of its own).
    void visit();
    // The node's own drawing; a plain node has none.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // --- life cycle (each calls down the tree) ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of the node and its subtree.
    virtual void cleanup();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    long getNumberOfRunningActions() const;

    // --- schedules ---
    // Per-frame call of update(dt).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // repeat: extra calls after the first (Scheduler::REPEAT_FOREVER for no end).
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // Every frame.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses or resumes the node's schedules, actions and event listeners.
    void pause();
    void resume();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

protected:
    Node();
    ~Node() override;

    // Hook for subclasses whose content depends on the transform inputs.
    virtual void onTransformChanged() {}

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();
    std::function<void(float)> guardedCallback(const std::function<void(float)>& callback);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float rotationX_ = 0, rotationY_ = 0;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    unsigned long long orderOfArrival_ = 0;

    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Node* parent_ = nullptr;
    RefVector<Node> children_;
    bool running_ = false;
    bool transitionFinished_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

}  // namespace engine
