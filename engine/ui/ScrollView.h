#pragma once

#include <functional>
#include <string>

#include "ui/AutoScroll.h"
#include "ui/Layout.h"
#include "base/RefPtr.h"

namespace engine {

class Touch;

// A view of content size (the view size) onto a larger inner container that
// scrolls vertically, horizontally or both. Children added to the scroll view
// go into the inner container and are placed in its space; the inner
// container is at least as large as the view.
//
// Positions of the inner container (its bottom-left corner in the view's
// space): x runs from 0 (left edge shown) down to view width - inner width
// (right edge shown); y from view height - inner height (top shown) up to 0
// (bottom shown). A new or resized inner container keeps its top edge where
// it was, so a fresh scroll view shows the top of its content.
//
// Percentages: vertical 0 is the top and 100 the bottom; horizontal 0 is the
// left and 100 the right. Percentages outside 0..100 (the game asks for
// more than 100 when its rows outnumber the scrollable distance) are clamped
// to the nearest end, so 130 % scrolls to the bottom.
//
// Touch: a touch that begins in the view, on empty content or on a child
// widget, is tracked; once it has moved more than DRAG_THRESHOLD points along
// a direction the view scrolls in, the content follows the finger and the
// child's press ends as CANCELED. A touch that moves less is a tap and
// reaches the child in full. Past either end the content follows at half the
// finger's speed when bounce is on (and springs back over BOUNCE_BACK_TIME
// when let go), and stops at the end when it is off. There is no inertia and
// no scroll bar is drawn. Touching the view stops a programmed scroll.
//
// Programmed scrolls run on the frame loop (one step per scheduler update);
// a time of 0 or less moves at once.
//
// Events: SCROLLING and then CONTAINER_MOVED after every move of the inner
// container, however caused; SCROLL_TO_TOP/BOTTOM/LEFT/RIGHT when the content
// reaches that end; BOUNCE_* when it springs back from that side;
// SCROLLING_BEGAN and SCROLLING_ENDED around a drag; AUTOSCROLL_ENDED when a
// programmed scroll has arrived.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static constexpr float DRAG_THRESHOLD = 10;
    static constexpr float BOUNCE_BACK_TIME = 0.3f;

    static ScrollView* create();
    bool init() override;
    std::string getClassName() const override { return "ScrollView"; }

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // Accepted for compatibility; scrolling has no inertia.
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    // Accepted for compatibility; no scroll bar is ever drawn.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return innerContainer_; }
    // Moves the content at once (and reports it).
    void setInnerContainerPosition(const Vec2& position) { moveInnerContainer(position); }
    const Vec2& getInnerContainerPosition() const;

    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
    void jumpToPercentBothDirection(const Vec2& percent) { scrollToPercentBothDirection(percent, 0, false); }
    void scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
    void scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
    void scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
    void scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    // Where the content is, as the percentages above (0 when it cannot move).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    void stopAutoScroll() { autoScroll_.stop(); }
    bool isAutoScrolling() const { return autoScroll_.isActive(); }

    // One callback; a new one replaces the old.
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The content's children (the inner container's).
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    // Also ends a programmed scroll (its timer is gone).
    void cleanup() override;

protected:
    ScrollView() = default;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;

    // Inner-container positions of the content's two ends.
    Vec2 getMinContainerPosition() const;
    Vec2 clampToBounds(const Vec2& position) const;
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;
    void moveInnerContainer(const Vec2& position);
    // Programmed scroll of the content to a position.
    void startAutoScrollTo(const Vec2& target, float time, bool attenuated);
    void emitEvent(EventType type);

    // Hooks for the list and page views.
    virtual void onAutoScrollFinished() {}
    virtual void onTrackedTouchBegan(Widget* /*sender*/, Touch* /*touch*/) {}
    // A tracked touch that ended without a drag (ENDED or CANCELED).
    virtual void onTap(TouchEventType /*type*/) {}
    // The finger is off; the base springs the content back inside its ends.
    virtual void onTouchReleased(bool dragged, const Vec2& containerAtTouchStart);

private:
    struct Tracking {
        RefPtr<Touch> touch;
        RefPtr<Widget> sender;
        Vec2 startWorld;
        Vec2 startLocal;
        Vec2 containerStart;
        bool dragging = false;
        bool declined = false;
    };

    void handleTouch(TouchEventType type, Widget* sender, Touch* touch);
    void beginTracking(Widget* sender, Touch* touch);
    void trackMove(Widget* sender, Touch* touch);
    void startDragging(Widget* sender, Touch* touch);
    void dragTo(const Vec2& localPoint);
    void finishTracking(TouchEventType type, Widget* sender, Touch* touch);
    bool canScrollAlong(const Vec2& offset) const;
    bool isTracking(const Touch* touch) const { return tracking_.touch.get() == touch && touch; }
    void stepAutoScroll(float dt);
    void finishAutoScroll();
    void springBack();
    void reportEdges(const Vec2& before, const Vec2& after);

    Layout* innerContainer_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;
    EventCallback eventCallback_;
    AutoScroll autoScroll_;
    Tracking tracking_;
};

}  // namespace engine
