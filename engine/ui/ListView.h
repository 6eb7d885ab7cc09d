#pragma once

#include <functional>
#include <string>

#include "ui/ScrollView.h"
#include "base/RefVector.h"

namespace engine {

// A scroll view whose items (widgets) are laid out in one column (vertical,
// from the top) or one row (horizontal, from the left), item margin apart.
//
// Items are measured by their content size, unscaled, and placed by their
// anchor points: a vertical list puts item i's top edge at inner height -
// (sum of the heights and margins before it); a horizontal list puts its left
// edge at the sum of the widths and margins before it. Across the list the
// gravity decides: LEFT, RIGHT or CENTER_HORIZONTAL for vertical lists (LEFT
// otherwise), TOP, BOTTOM or CENTER_VERTICAL for horizontal ones (TOP
// otherwise); the default is CENTER_VERTICAL. The inner container grows to
// hold the items (at least the view size).
//
// The layout is redone at once on every change of items, margin, gravity,
// direction or size, and on doLayout/forceDoLayout; items the game moves by
// hand stay put until then. Other children (not items) are left alone.
//
// Selection: a touch that begins on an item (on the item or on a widget
// inside it) makes it the current selected item and sends
// ON_SELECTED_ITEM_START; when the same touch ends as a tap (no drag)
// ON_SELECTED_ITEM_END follows. No selection events while the list's touch
// is off.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;
    std::string getClassName() const override { return "ListView"; }

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, long index);
    void removeItem(long index);
    void removeLastItem();
    void removeAllItems();
    // nullptr (and a log line) for an index out of range.
    Widget* getItem(long index) const;
    const RefVector<Widget>& getItems() const { return items_; }
    // -1 when not an item.
    long getIndex(const Widget* item) const { return items_.indexOf(item); }

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setDirection(Direction direction) override;
    void doLayout() override;
    // Removing an item as a child removes it from the list too.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // -1 until an item has been touched.
    long getCurSelectedIndex() const { return selectedIndex_; }
    // The item whose centre is nearest the middle of the view, measured
    // along the list (nullptr when there are no items; ties go to the
    // earlier item). Hidden items count.
    Widget* getCenterItemInCurrentView() const;
    // The same for any point of the view (view space) and any point of the
    // items (anchor in their bounding box).
    Widget* getClosestItemToPosition(const Vec2& positionInView, const Vec2& itemAnchor) const;

    // Scrolls (attenuated) so that the item's anchor point lands on the
    // view's anchor point, as far as the content's ends allow.
    void scrollToItem(long index, const Vec2& itemAnchor, const Vec2& viewAnchor, float time = 1.0f);
    void jumpToItem(long index, const Vec2& itemAnchor, const Vec2& viewAnchor);

    // Item events; the scroll events keep the scroll view's addEventListener.
    using ScrollView::addEventListener;
    void addEventListener(const ListViewCallback& callback) { listCallback_ = callback; }
    void addScrollViewEventListener(const ScrollView::EventCallback& callback) {
        ScrollView::addEventListener(callback);
    }

protected:
    ListView() = default;
    void onSizeChanged() override;
    void onTrackedTouchBegan(Widget* sender, Touch* touch) override;
    void onTap(TouchEventType type) override;

private:
    bool isHorizontal() const { return getDirection() == Direction::HORIZONTAL; }
    void dropDetachedItems();
    float itemsLength() const;
    void placeInColumn();
    void placeInRow();
    Widget* itemHolding(Node* node) const;
    Widget* itemUnder(const Vec2& worldPoint) const;
    void emitItemEvent(EventType type);

    RefVector<Widget> items_;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    float margin_ = 0;
    long selectedIndex_ = -1;
    bool selectionPending_ = false;
    ListViewCallback listCallback_;
};

}  // namespace engine
