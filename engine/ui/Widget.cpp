/*
 * Turns raw touches into press state, touch callbacks and clicks for one node. The listener made
 * in init calls the onTouch methods: canTakeTouch decides the claim, and later moves and the end
 * update highlighted_. Each event goes to the widget ancestors first and to the widget's own
 * callbacks second, so a scrolling ancestor can call yieldTouchToScrolling in time to turn the end
 * into CANCELED. Size and state changes reach subclasses through onSizeChanged and
 * onPressStateChanged.
 */
#include "ui/Widget.h"

#include "base/Create.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"

namespace engine {

Widget* Widget::create() {
    return finishCreate(new (std::nothrow) Widget(), [&](Widget* widget) { return widget->init(); });
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    registerTouchListener();
    return true;
}

void Widget::registerTouchListener() {
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The lambdas call virtual methods, so a subclass changes touch handling by overriding them,
    // without registering a listener of its own.
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

// --- state ---

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Also overwrites an earlier setBright; call setBright afterwards to give an enabled widget
    // the dim look.
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    // Runs even when the value is unchanged, unlike setHighlighted, so it can refresh the look.
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return touchListener_ && touchListener_->isSwallowTouches(); }

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

// --- hit tests ---

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;  // nothing to touch
    // Testing in node space accounts for scale and rotation: a 100 x 60 widget at scale 0.5 in an
    // unscaled parent covers 50 x 30 of the world.
    return Rect(Vec2::ZERO, size).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Widget* parent = getWidgetParent(); parent; parent = parent->getWidgetParent()) {
        // The qualified call skips overrides of hitTest, because clipping follows the parent's
        // plain content rectangle.
        if (parent->clipsChildren() && !parent->Widget::hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::isEnabledWithAncestors() const {
    for (const Widget* widget = this; widget; widget = widget->getWidgetParent()) {
        if (!widget->isEnabled()) return false;
    }
    return true;
}

bool Widget::canTakeTouch(const Vec2& worldPoint) const {
    return touchEnabled_ && isEnabledWithAncestors() && isVisibleWithAncestors() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        // Plain nodes in between are stepped over, so they do not break the chain of widgets.
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

// --- touches ---

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!canTakeTouch(touch->getLocation())) return false;
    touchBeganPosition_ = touch->getLocation();
    // A yield lasts for one touch; without this reset the next press could never end in ENDED.
    touchYielded_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    emitTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    // Sliding out drops the highlight and sliding back restores it, unless the touch was yielded,
    // which keeps it off until the next press.
    setHighlighted(!touchYielded_ && hitTest(touchMovePosition_) && isClippingParentContainsPoint(touchMovePosition_));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    emitTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the ancestors have seen ENDED, since they may still yield, and before the
    // highlight is cleared below. The end point itself is not tested: the highlight left by the
    // last move decides.
    const bool inside = highlighted_ && !touchYielded_;
    setHighlighted(false);
    emitTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    emitTouchEvent(TouchEventType::CANCELED);
}

void Widget::yieldTouchToScrolling() {
    touchYielded_ = true;
    setHighlighted(false);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouchEvents_) return;
    // One level per call: the base interceptTouchEvent calls this method again on the parent, so
    // an override, or a widget with propagation off, can stop the climb. The sender stays the
    // widget that was touched.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::emitTouchEvent(TouchEventType type) {
    // A click callback alone matters only for ENDED; other events then have nobody to call.
    if (!touchCallback_ && !(type == TouchEventType::ENDED && clickCallback_)) return;
    keepAliveForFrame();
    // Copies: a callback may replace the callbacks.
    if (TouchCallback callback = touchCallback_) callback(this, type);
    if (type == TouchEventType::ENDED) {
        if (ClickCallback click = clickCallback_) click(this);
    }
}

void Widget::keepAliveForFrame() {
    // The extra reference is given back when the autorelease pool drains, so a callback may remove
    // this widget from its parent while its methods are still running.
    retain();
    autorelease();
}

}  // namespace engine
