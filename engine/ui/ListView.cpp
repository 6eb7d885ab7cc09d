/*
 * Keeps an ordered list of item widgets beside the scroll view's own children and places them in a
 * column or row. Changes to items, margin, gravity, direction or size run doLayout(), which drops
 * items that have left the inner container, sizes that container and then sets positions. Touches
 * arrive through onTrackedTouchBegan() and onTap(), which share selectionPending_ to pair a start
 * event with its end event.
 */
#include "ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "base/Log.h"
#include "core/events/Touch.h"

namespace engine {

ListView* ListView::create() {
    return finishCreate(new (std::nothrow) ListView(), [&](ListView* list) { return list->init(); });
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

// --- items ---

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<long>(items_.size())); }

void ListView::insertCustomItem(Widget* item, long index) {
    if (!item) {
        log("ListView::insertCustomItem: null item ignored");
        return;
    }
    if (items_.contains(item)) {
        log("ListView::insertCustomItem: the item is already in the list");
        return;
    }
    // A negative index inserts at the front, one past the end appends. The sign is tested before
    // the cast, since a negative long would become a huge size_t.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), items_.size());
    items_.insert(at, item);
    // An item already in the inner container is not added twice. This has to happen before
    // doLayout(), which drops items with any other parent.
    if (item->getParent() != getInnerContainer()) addChild(item);
    doLayout();
}

void ListView::removeItem(long index) {
    Widget* item = getItem(index);
    if (item) removeChild(item, true);
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(static_cast<long>(items_.size()) - 1);
}

void ListView::removeAllItems() {
    while (!items_.empty()) removeItem(static_cast<long>(items_.size()) - 1);
}

void ListView::removeChild(Node* child, bool cleanup) {
    // Holds the child through the base call, which may release the last other reference, so that
    // the cast and the list lookup below still have a live object.
    RefPtr<Node> keep = child;
    ScrollView::removeChild(child, cleanup);
    auto* widget = dynamic_cast<Widget*>(child);
    // Children that are not items need no new layout.
    if (!widget || !items_.contains(widget)) return;
    items_.eraseObject(widget);
    if (selectedIndex_ >= static_cast<long>(items_.size())) selectedIndex_ = -1;
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    items_.clear();
    selectedIndex_ = -1;
    doLayout();
}

Widget* ListView::getItem(long index) const {
    if (index < 0 || index >= static_cast<long>(items_.size())) {
        log("ListView: no item at index %ld", index);
        return nullptr;
    }
    return items_.at(static_cast<size_t>(index));
}

void ListView::dropDetachedItems() {
    // Runs backwards so that erasing an item doesn't shift those still to be checked.
    for (size_t i = items_.size(); i-- > 0;) {
        if (items_.at(i)->getParent() != getInnerContainer()) items_.erase(i);
    }
}

// --- layout ---

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    // A list has a single axis, so every direction other than HORIZONTAL becomes VERTICAL.
    ScrollView::setDirection(direction == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

float ListView::itemsLength() const {
    float length = 0;
    for (Widget* item : items_) {
        const Size size = item->getContentSize();
        length += isHorizontal() ? size.width : size.height;
    }
    // Margins go only between items: three items of 50 with margin 10 give 150 + 20 = 170. An
    // empty list has length 0.
    if (items_.size() > 1) length += margin_ * static_cast<float>(items_.size() - 1);
    return length;
}

void ListView::doLayout() {
    // Setters and size changes can lead here before the inner container exists.
    if (!getInnerContainer()) return;  // still being built
    dropDetachedItems();
    const Size view = getContentSize();
    const float length = itemsLength();
    if (isHorizontal()) {
        // The size is set before placing because placeInRow() and placeInColumn() read it back,
        // and it may be larger than the items need.
        setInnerContainerSize(Size(length, view.height));
        placeInRow();
    } else {
        setInnerContainerSize(Size(view.width, length));
        placeInColumn();
    }
}

void ListView::placeInColumn() {
    const Size inner = getInnerContainerSize();
    // Starts at the container's top edge, so a short list sits at the top. With an inner height of
    // 300, a first item 100 high and margin 10, the second item's top is at 300 - 100 - 10 = 190.
    float top = inner.height;
    for (Widget* item : items_) {
        const Size size = item->getContentSize();
        const Vec2 anchor = item->getAnchorPoint();
        float left = 0;
        if (gravity_ == Gravity::RIGHT) left = inner.width - size.width;
        else if (gravity_ == Gravity::CENTER_HORIZONTAL) left = (inner.width - size.width) / 2;
        item->setPosition(left + anchor.x * size.width, top - (1 - anchor.y) * size.height);
        top -= size.height + margin_;
    }
}

void ListView::placeInRow() {
    const Size inner = getInnerContainerSize();
    float left = 0;
    for (Widget* item : items_) {
        const Size size = item->getContentSize();
        const Vec2 anchor = item->getAnchorPoint();
        // TOP is the starting value and also serves gravities meant for columns. In an inner
        // height of 100, an item 40 high gets bottom 60 for TOP, 0 for BOTTOM and 30 for
        // CENTER_VERTICAL.
        float bottom = inner.height - size.height;
        if (gravity_ == Gravity::BOTTOM) bottom = 0;
        else if (gravity_ == Gravity::CENTER_VERTICAL) bottom = (inner.height - size.height) / 2;
        item->setPosition(left + anchor.x * size.width, bottom + anchor.y * size.height);
        left += size.width + margin_;
    }
}

// --- finding and scrolling to items ---

Widget* ListView::getCenterItemInCurrentView() const {
    return getClosestItemToPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2),
                                    Vec2::ANCHOR_MIDDLE);
}

Widget* ListView::getClosestItemToPosition(const Vec2& positionInView, const Vec2& itemAnchor) const {
    // Moves the point from view space into the inner container's space, where the item boxes are:
    // y = 150 with the container at -100 becomes 250.
    const Vec2 target = positionInView - getInnerContainerPosition();
    Widget* closest = nullptr;
    float best = 0;
    for (Widget* item : items_) {
        const Rect box = item->getBoundingBox();
        const Vec2 point(box.origin.x + box.size.width * itemAnchor.x, box.origin.y + box.size.height * itemAnchor.y);
        const float distance = isHorizontal() ? std::fabs(point.x - target.x) : std::fabs(point.y - target.y);
        // The strict comparison keeps the earlier item on a tie.
        if (!closest || distance < best) {
            closest = item;
            best = distance;
        }
    }
    return closest;
}

void ListView::scrollToItem(long index, const Vec2& itemAnchor, const Vec2& viewAnchor, float time) {
    Widget* item = getItem(index);
    if (!item) return;
    const Rect box = item->getBoundingBox();
    const Vec2 itemPoint(box.origin.x + box.size.width * itemAnchor.x, box.origin.y + box.size.height * itemAnchor.y);
    const Vec2 viewPoint(getContentSize().width * viewAnchor.x, getContentSize().height * viewAnchor.y);
    // Starts from the current position so that the cross axis doesn't move. Along the list, an
    // item point at y = 450 meant for view point 150 needs the container at 150 - 450 = -300,
    // before clamping to the content's ends.
    Vec2 target = getInnerContainerPosition();
    if (isHorizontal()) target.x = viewPoint.x - itemPoint.x;
    else target.y = viewPoint.y - itemPoint.y;
    startAutoScrollTo(clampToBounds(target), time, true);
}

void ListView::jumpToItem(long index, const Vec2& itemAnchor, const Vec2& viewAnchor) {
    scrollToItem(index, itemAnchor, viewAnchor, 0);
}

// --- selection ---

Widget* ListView::itemHolding(Node* node) const {
    // Climbs from the touched widget to the ancestor directly inside the inner container. That one
    // counts only if it is an item; other children give nullptr.
    for (; node; node = node->getParent()) {
        if (node->getParent() == getInnerContainer()) {
            auto* widget = dynamic_cast<Widget*>(node);
            return widget && items_.contains(widget) ? widget : nullptr;
        }
    }
    return nullptr;
}

Widget* ListView::itemUnder(const Vec2& worldPoint) const {
    const Vec2 point = getInnerContainer()->convertToNodeSpace(worldPoint);
    // Searches from the last item, so the later one wins where boxes overlap. Hidden items are
    // passed over.
    for (size_t i = items_.size(); i-- > 0;) {
        Widget* item = items_.at(i);
        if (item->isVisible() && item->getBoundingBox().containsPoint(point)) return item;
    }
    return nullptr;
}

void ListView::onTrackedTouchBegan(Widget* sender, Touch* touch) {
    // A touch on the list itself names no item, so it is looked up by position; otherwise the
    // sender leads to its item. A miss clears the pending flag but keeps the selected index.
    Widget* item = sender == this ? itemUnder(touch->getLocation()) : itemHolding(sender);
    selectionPending_ = item != nullptr;
    if (!item) return;
    selectedIndex_ = getIndex(item);
    emitItemEvent(EventType::ON_SELECTED_ITEM_START);
}

void ListView::onTap(TouchEventType type) {
    const bool pending = selectionPending_;
    // Cleared before the event goes out, so one start brings at most one end. A tap that finishes
    // with another type sends nothing.
    selectionPending_ = false;
    if (pending && type == TouchEventType::ENDED) emitItemEvent(EventType::ON_SELECTED_ITEM_END);
}

void ListView::emitItemEvent(EventType type) {
    if (!listCallback_) return;
    keepAliveForFrame();
    // Calls a copy, because the callback may replace listCallback_ while it is running.
    ListViewCallback callback = listCallback_;
    callback(this, type);
}

}  // namespace engine
