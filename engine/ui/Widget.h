#pragma once

#include <functional>
#include <string>

#include "base/RefPtr.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Node.h"

namespace engine {

class Event;
class Touch;

// Base of the UI kit: a node that takes touches inside its own rectangle.
//
// A widget claims a touch when touch is enabled on it, it and every widget
// above it are enabled, it and every node above it are visible, the touch
// lies in its content rectangle (0,0)-(content size) of its own space, and
// every clipping layout above it contains the touch too. Opacity plays no
// part: a fully transparent widget still takes taps. Its one-by-one listener
// is registered with the widget's scene-graph priority and swallows what it
// claims (setSwallowTouches to change that).
//
// Touch events go to the touch callback: BEGAN on the claim, MOVED on every
// move, and at the end ENDED when the finger is lifted inside the widget,
// CANCELED when it is lifted outside, when the touch is cancelled or when a
// scrolling widget above took the touch over for a drag. The click callback
// follows ENDED. Each event is also offered to the nearest widget above
// (interceptTouchEvent), which is how scroll views see the touches their
// children take.
//
// Widgets cascade their opacity and colour to their children, so a widget at
// opacity 0 shows nothing of itself and its pictures.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from: a file, or a frame of a loaded sprite sheet.
    enum class TextureResType { LOCAL, PLIST };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    std::string getClassName() const override { return "Widget"; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touch and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Whether touch events are offered to the widgets above (default on).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ClickCallback& callback) { clickCallback_ = callback; }

    // Whether a world point lies in the widget's content rectangle (edges
    // included; a widget without area has none).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping layout above contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isVisibleWithAncestors() const;
    bool isEnabledWithAncestors() const;
    // All the conditions of a claim, for a touch at a world point.
    bool canTakeTouch(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // When on, the content size follows the widget's picture or text; when
    // off, the picture is stretched to the content size set.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    // The nearest ancestor that is a widget, or nullptr.
    Widget* getWidgetParent() const;
    // Receives the touch events of the widgets below; the base passes them up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A scrolling ancestor has taken the touch for a drag: the press ends
    // without ENDED or click.
    void yieldTouchToScrolling();
    // Whether a layout clips its children (hit tests honour it).
    virtual bool clipsChildren() const { return false; }

    void setContentSize(const Size& size) override;

protected:
    Widget() = default;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Calls the touch callback (and after ENDED the click callback), keeping
    // the widget alive until the frame ends whatever the callback does.
    void emitTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Keeps the widget alive until the end of the frame.
    void keepAliveForFrame();

    // Hooks for the look of the states and for size changes.
    virtual void onPressStateChanged() {}
    virtual void onSizeChanged() {}

private:
    void registerTouchListener();

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = true;
    bool touchYielded_ = false;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
};

}  // namespace engine
