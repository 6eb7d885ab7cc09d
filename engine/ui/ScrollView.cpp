/*
 * Scrolls a larger inner container behind a clipped view, by finger or by a timer. Touches on the
 * view itself and those passed up by child widgets meet in handleTouch, which tracks one finger
 * and decides whether it taps or drags. Drags, timed steps, jumps and size changes all move the
 * content through moveInnerContainer, which sends the movement events and detects arrival at an
 * end. Listeners run synchronously in the middle of these operations, so state is updated or
 * copied before they are called.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "core/events/Touch.h"

namespace engine {

namespace {
// Start and stop share this key, so a view has at most one scroll timer.
const char* const kAutoScrollKey = "engine.ui.ScrollView.autoScroll";
constexpr int kInnerContainerZ = 1;
// Share of the finger's movement that the content follows past an end.
constexpr float kOverscrollFollow = 0.5f;

float clampPercent(float percent) { return std::clamp(percent, 0.0f, 100.0f); }
}  // namespace

ScrollView* ScrollView::create() {
    return finishCreate(new (std::nothrow) ScrollView(), [&](ScrollView* view) { return view->init(); });
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    innerContainer_ = Layout::create();
    if (!innerContainer_) return false;
    // The call names Node::addChild because this class's own addChild forwards to the inner
    // container, which would then be added to itself.
    Node::addChild(innerContainer_, kInnerContainerZ);
    setTouchEnabled(true);
    setClippingEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) { direction_ = direction; }

bool ScrollView::scrollsVertically() const {
    return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
}

bool ScrollView::scrollsHorizontally() const {
    return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
}

// --- sizes and positions ---

const Size& ScrollView::getInnerContainerSize() const { return innerContainer_->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return innerContainer_->getPosition(); }

// Keeps the content's top edge in place, then clamps. With a view 100 high and an inner height of
// 200 at y = -100, the top is at 100; growing to 300 gives y = 100 - 300 = -200. A requested
// height of 50 is raised to the view's 100.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    const Vec2 position = getInnerContainerPosition();
    const float top = position.y + getInnerContainerSize().height;
    innerContainer_->setContentSize(inner);
    // The new size must be set before this, because clampToBounds reads it to find the limits.
    moveInnerContainer(clampToBounds(Vec2(position.x, top - inner.height)));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The size can change before init has created the inner container.
    if (!innerContainer_) return;
    // Keep the gap between the view's top and the content's top.
    const Vec2 position = getInnerContainerPosition();
    // viewSize_ still holds the previous view height here, while getContentSize already returns
    // the new one. For a view growing from 100 to 150 over an inner height of 300 at y = -200, the
    // gap is 100 - 100 = 0 and the new y is 150 - 0 - 300 = -150.
    const float topGap = viewSize_.height - (position.y + getInnerContainerSize().height);
    viewSize_ = getContentSize();
    const Size old = getInnerContainerSize();
    const Size inner(std::max(old.width, viewSize_.width), std::max(old.height, viewSize_.height));
    innerContainer_->setContentSize(inner);
    moveInnerContainer(clampToBounds(Vec2(position.x, viewSize_.height - topGap - inner.height)));
}

Vec2 ScrollView::getMinContainerPosition() const {
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    // Capping at 0 keeps the lower limit from exceeding the upper one, which std::clamp requires
    // in clampToBounds.
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    const Vec2 min = getMinContainerPosition();
    return Vec2(std::clamp(position.x, min.x, 0.0f), std::clamp(position.y, min.y, 0.0f));
}

// Does not clamp, so that a drag can pass an end; callers that need bounds clamp first. A move to
// the current position sends no events.
void ScrollView::moveInnerContainer(const Vec2& position) {
    const Vec2 before = getInnerContainerPosition();
    if (position == before) return;
    innerContainer_->setPosition(position);
    emitEvent(EventType::SCROLLING);
    emitEvent(EventType::CONTAINER_MOVED);
    reportEdges(before, position);
}

// Reports an end only on the move that reaches or crosses it. With min.y = -200, going from -150
// to -200 sends SCROLL_TO_TOP, but going on from -200 to -210 sends nothing more.
void ScrollView::reportEdges(const Vec2& before, const Vec2& after) {
    const Vec2 min = getMinContainerPosition();
    if (scrollsVertically()) {
        if (after.y <= min.y && before.y > min.y) emitEvent(EventType::SCROLL_TO_TOP);
        if (after.y >= 0 && before.y < 0) emitEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (scrollsHorizontally()) {
        if (after.x >= 0 && before.x < 0) emitEvent(EventType::SCROLL_TO_LEFT);
        if (after.x <= min.x && before.x > min.x) emitEvent(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::emitEvent(EventType type) {
    if (!eventCallback_) return;
    keepAliveForFrame();
    // A copy is called, so a listener may replace the callback while it is running.
    EventCallback callback = eventCallback_;
    callback(this, type);
}

// --- programmed scrolls ---

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    Vec2 target = getInnerContainerPosition();
    // The percentage is inverted because the top is at the minimum y. With a minimum of -200, 25 %
    // gives -200 x 0.75 = -150.
    target.y = getMinContainerPosition().y * (1 - clampPercent(percent) / 100);
    startAutoScrollTo(target, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    Vec2 target = getInnerContainerPosition();
    target.x = getMinContainerPosition().x * clampPercent(percent) / 100;
    startAutoScrollTo(target, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    const Vec2 min = getMinContainerPosition();
    const Vec2 target(min.x * clampPercent(percent.x) / 100, min.y * (1 - clampPercent(percent.y) / 100));
    startAutoScrollTo(target, time, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    const float min = getMinContainerPosition().y;
    // Content that cannot move has a zero range, which would otherwise be divided by.
    if (min == 0) return 0;
    // Inverse of the vertical scroll formula: y = -150 with a minimum of -200 gives 50 / 200 x 100
    // = 25. The result is not clamped, so during an overscroll it can leave 0..100.
    return (getInnerContainerPosition().y - min) / -min * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float min = getMinContainerPosition().x;
    if (min == 0) return 0;
    return getInnerContainerPosition().x / min * 100;
}

void ScrollView::startAutoScrollTo(const Vec2& target, float time, bool attenuated) {
    // A jump first stops any running scroll, then sends the same closing event and hook as a timed
    // one, before returning and even if the content was already at the target.
    if (time <= 0) {
        autoScroll_.stop();
        moveInnerContainer(target);
        finishAutoScroll();
        return;
    }
    autoScroll_.start(getInnerContainerPosition(), target, time, attenuated);
    // A fresh timer, so that every scroll takes its first step in the frame
    // after the one it was asked for.
    unschedule(kAutoScrollKey);
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    // Stopping a scroll only deactivates autoScroll_; the timer removes itself here on its next
    // step.
    if (!autoScroll_.isActive()) {
        unschedule(kAutoScrollKey);
        return;
    }
    keepAliveForFrame();
    moveInnerContainer(autoScroll_.step(dt));
    if (!autoScroll_.isActive()) finishAutoScroll();
}

void ScrollView::finishAutoScroll() {
    emitEvent(EventType::AUTOSCROLL_ENDED);
    onAutoScrollFinished();
}

void ScrollView::cleanup() {
    autoScroll_.stop();
    // Resetting the tracking also releases the references to the touch and its sender.
    tracking_ = Tracking{};
    Layout::cleanup();
}

// Sends one bounce event per axis that lies outside its limits, then scrolls back. At y = -230
// with a minimum of -200 it sends BOUNCE_TOP and returns to -200; content within its limits is
// left alone.
void ScrollView::springBack() {
    const Vec2 position = getInnerContainerPosition();
    const Vec2 inside = clampToBounds(position);
    if (inside == position) return;
    if (position.y < inside.y) emitEvent(EventType::BOUNCE_TOP);
    if (position.y > inside.y) emitEvent(EventType::BOUNCE_BOTTOM);
    if (position.x > inside.x) emitEvent(EventType::BOUNCE_LEFT);
    if (position.x < inside.x) emitEvent(EventType::BOUNCE_RIGHT);
    startAutoScrollTo(inside, BOUNCE_BACK_TIME, true);
}

// Runs after taps as well as drags. A touch that halted a spring-back halfway therefore starts it
// again on release, even if the finger never moved.
void ScrollView::onTouchReleased(bool, const Vec2&) { springBack(); }

// --- children go to the content ---

void ScrollView::addChild(Node* child) { innerContainer_->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { innerContainer_->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    innerContainer_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    innerContainer_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The inner container itself is never removed through this method, since the other methods use
    // its pointer without checking it.
    if (child && child->getParent() == innerContainer_) innerContainer_->removeChild(child, cleanup);
    else if (child != innerContainer_) Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { innerContainer_->removeAllChildrenWithCleanup(cleanup); }

const RefVector<Node>& ScrollView::getChildren() const { return innerContainer_->getChildren(); }

Node* ScrollView::getChildByName(const std::string& name) const { return innerContainer_->getChildByName(name); }

Node* ScrollView::getChildByTag(int tag) const { return innerContainer_->getChildByTag(tag); }

// --- touches ---

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!canTakeTouch(touch->getLocation())) return false;
    handleTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) { handleTouch(TouchEventType::MOVED, this, touch); }

void ScrollView::onTouchEnded(Touch* touch, Event*) { handleTouch(TouchEventType::ENDED, this, touch); }

void ScrollView::onTouchCancelled(Touch* touch, Event*) { handleTouch(TouchEventType::CANCELED, this, touch); }

// Entry for touches that began on a child widget; the sender tells them apart from touches on the
// view itself.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleTouch(type, sender, touch);
}

void ScrollView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    keepAliveForFrame();
    if (type == TouchEventType::BEGAN) {
        beginTracking(sender, touch);
        // The start is passed up even when this view tracks the finger, so that an enclosing
        // scroll view can take the drag if this one declines it.
        propagateTouchEvent(type, sender, touch);
        return;
    }
    if (!isTracking(touch)) {
        propagateTouchEvent(type, sender, touch);
        return;
    }
    if (type == TouchEventType::MOVED) trackMove(sender, touch);
    else finishTracking(type, sender, touch);
}

void ScrollView::beginTracking(Widget* sender, Touch* touch) {
    if (!isTouchEnabled() || !isEnabledWithAncestors()) return;
    // A new finger replaces the one tracked so far.
    tracking_ = Tracking{};
    tracking_.touch = touch;
    tracking_.sender = sender;
    tracking_.startWorld = touch->getLocation();
    // The world point serves the drag threshold, while the local point serves the movement, so the
    // content follows the finger in the view's own space.
    tracking_.startLocal = convertToNodeSpace(touch->getLocation());
    autoScroll_.stop();
    tracking_.containerStart = getInnerContainerPosition();
    emitTouchEvent(TouchEventType::BEGAN);
    onTrackedTouchBegan(sender, touch);
}

bool ScrollView::canScrollAlong(const Vec2& offset) const {
    // A tie counts as vertical. An offset of (6, -9) is accepted by a vertical view and refused by
    // a horizontal one.
    const bool mostlyVertical = std::fabs(offset.y) >= std::fabs(offset.x);
    switch (direction_) {
        case Direction::BOTH: return true;
        case Direction::VERTICAL: return mostlyVertical;
        case Direction::HORIZONTAL: return !mostlyVertical;
        case Direction::NONE: return false;
    }
    return false;
}

void ScrollView::trackMove(Widget* sender, Touch* touch) {
    if (!tracking_.dragging) {
        const Vec2 offset = touch->getLocation() - tracking_.startWorld;
        // An offset of (6, 8) has length 10 and is still a tap, as the threshold must be exceeded.
        if (tracking_.declined || offset.length() <= DRAG_THRESHOLD) {
            propagateTouchEvent(TouchEventType::MOVED, sender, touch);
            emitTouchEvent(TouchEventType::MOVED);
            return;
        }
        if (!canScrollAlong(offset)) {
            // The refusal lasts for the rest of this touch, so a later turn of the finger into the
            // scroll direction does not start a drag here.
            tracking_.declined = true;
            propagateTouchEvent(TouchEventType::MOVED, sender, touch);
            emitTouchEvent(TouchEventType::MOVED);
            return;
        }
        startDragging(sender, touch);
    }
    dragTo(convertToNodeSpace(touch->getLocation()));
    emitTouchEvent(TouchEventType::MOVED);
}

void ScrollView::startDragging(Widget* sender, Touch* touch) {
    tracking_.dragging = true;
    // When the touch began on the view itself there is no child press to end.
    if (sender && sender != this) sender->yieldTouchToScrolling();
    // The views above stop tracking this finger.
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    emitEvent(EventType::SCROLLING_BEGAN);
}

void ScrollView::dragTo(const Vec2& localPoint) {
    const Vec2 current = getInnerContainerPosition();
    // Measured from the start of the touch rather than from the last move, so the first drag step
    // includes the distance covered before the threshold was passed.
    Vec2 desired = tracking_.containerStart + (localPoint - tracking_.startLocal);
    if (!scrollsHorizontally()) desired.x = current.x;
    if (!scrollsVertically()) desired.y = current.y;
    const Vec2 inside = clampToBounds(desired);
    // Only the part beyond the end is halved. With a minimum of -200 and a desired y of -220,
    // bounce gives -200 - 20 x 0.5 = -210; without bounce the content stays at -200.
    moveInnerContainer(bounceEnabled_ ? inside + (desired - inside) * kOverscrollFollow : inside);
}

void ScrollView::finishTracking(TouchEventType type, Widget* sender, Touch* touch) {
    // The tracking is copied and cleared before any event goes out, so listeners and hooks find no
    // touch in progress, while the copy keeps the touch and sender referenced until the end.
    const Tracking ended = tracking_;
    tracking_ = Tracking{};
    const TouchEventType outcome = type == TouchEventType::ENDED ? TouchEventType::ENDED : TouchEventType::CANCELED;
    if (ended.dragging) emitEvent(EventType::SCROLLING_ENDED);
    emitTouchEvent(outcome);
    // After a drag nothing is passed up, because the views above already received CANCELED when it
    // started. A declined touch is passed up but does not count as a tap.
    if (!ended.dragging) {
        if (!ended.declined) onTap(outcome);
        propagateTouchEvent(outcome, sender, touch);
    }
    onTouchReleased(ended.dragging, ended.containerStart);
}

}  // namespace engine
