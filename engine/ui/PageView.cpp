/*
 * Lays pages side by side, one view width apart, and scrolls so that a whole page comes to rest in
 * view. currentPage_ is the page being shown or scrolled to, while restingPage_ is the last one
 * settled on; both are -1 without pages. A release picks a target and calls scrollToPage(), and
 * onAutoScrollFinished() then compares the two to decide whether a page was turned.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "base/Log.h"

namespace engine {

PageView* PageView::create() {
    return finishCreate(new (std::nothrow) PageView(), [&](PageView* view) { return view->init(); });
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    return true;
}

// The argument is ignored because the page arithmetic works along x only.
void PageView::setDirection(Direction) { ScrollView::setDirection(Direction::HORIZONTAL); }

// --- pages ---

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Widget* page, long index) {
    if (!page) {
        log("PageView::insertPage: null page ignored");
        return;
    }
    if (pages_.contains(page)) {
        log("PageView::insertPage: the page is already in the view");
        return;
    }
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), pages_.size());
    pages_.insert(at, page);
    addChild(page);
    // The first page becomes current and resting at once, so settling on it sends no TURNING
    // event.
    if (currentPage_ < 0) currentPage_ = restingPage_ = 0;
    doLayout();
}

void PageView::removePage(Widget* page) {
    const long index = pages_.indexOf(page);
    if (index >= 0) removePageAtIndex(index);
}

void PageView::removePageAtIndex(long index) {
    Widget* page = getItem(index);
    if (page) removeChild(page, true);
}

void PageView::removeAllPages() {
    while (!pages_.empty()) removePageAtIndex(getPageCount() - 1);
}

void PageView::removeChild(Node* child, bool cleanup) {
    // Keeps the child alive for the cast and lookup after the base call.
    RefPtr<Node> keep = child;
    ScrollView::removeChild(child, cleanup);
    auto* page = dynamic_cast<Widget*>(child);
    if (!page || !pages_.contains(page)) return;
    pages_.eraseObject(page);
    const long last = getPageCount() - 1;
    // Pulls the indices back when the last page goes: index 2 of three pages becomes 1. Removing
    // the only page makes last -1, the value for no page.
    currentPage_ = std::min(currentPage_, last);
    restingPage_ = std::min(restingPage_, last);
    doLayout();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    pages_.clear();
    currentPage_ = restingPage_ = -1;
    doLayout();
}

Widget* PageView::getItem(long index) const {
    if (index < 0 || index >= getPageCount()) {
        log("PageView: no page at index %ld", index);
        return nullptr;
    }
    return pages_.at(static_cast<size_t>(index));
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

void PageView::doLayout() {
    if (!getInnerContainer()) return;  // still being built
    const Size view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_.at(i);
        const Size size = page->getContentSize();
        const Vec2 anchor = page->getAnchorPoint();
        // Page i's left edge sits at i view widths. In a view 320 wide, page 2 with width 320 and
        // anchor x 0.5 is placed at 640 + 160 = 800.
        page->setPosition(static_cast<float>(i) * view.width + anchor.x * size.width, anchor.y * size.height);
    }
    // At least one view wide, even without pages.
    setInnerContainerSize(Size(view.width * static_cast<float>(std::max<size_t>(pages_.size(), 1)), view.height));
    // Keeps the current page in view after a resize, but leaves a running scroll alone.
    if (currentPage_ >= 0 && !isAutoScrolling()) moveInnerContainer(containerPositionOf(currentPage_));
}

// --- turning ---

Vec2 PageView::containerPositionOf(long page) const {
    return clampToBounds(Vec2(-static_cast<float>(page) * getContentSize().width, 0));
}

long PageView::pageAt(const Vec2& containerPosition) const {
    const float width = getContentSize().width;
    // Avoids dividing by a zero width, and keeps the clamp below from getting an upper limit of
    // -1.
    if (pages_.empty() || width <= 0) return pages_.empty() ? -1 : 0;
    // Rounds to the nearest page: at x = -500 with width 320, 1.56 becomes page 2.
    const long page = std::lround(-containerPosition.x / width);
    return std::clamp(page, 0L, getPageCount() - 1);
}

void PageView::scrollToPage(long index, float time) {
    if (pages_.empty()) return;
    // Set when the scroll starts; restingPage_ follows only when it finishes.
    currentPage_ = std::clamp(index, 0L, getPageCount() - 1);
    startAutoScrollTo(containerPositionOf(currentPage_), time, true);
}

void PageView::onTouchReleased(bool dragged, const Vec2& containerAtTouchStart) {
    if (pages_.empty()) return;
    long target = pageAt(getInnerContainerPosition());
    if (dragged) {
        const long from = pageAt(containerAtTouchStart);
        const float moved = getInnerContainerPosition().x - containerAtTouchStart.x;
        const float turn = getContentSize().width * TURN_FRACTION;
        // A long enough drag turns one page from where the touch began, whichever page is nearest.
        // With width 320 and a turn distance of 100, going from -320 to -430 moves -110 and picks
        // page 2, though -430 rounds to page 1. scrollToPage() clamps a target beyond either end.
        if (moved <= -turn) target = from + 1;
        else if (moved >= turn) target = from - 1;
    }
    scrollToPage(target, turnTime_);
}

void PageView::onAutoScrollFinished() {
    const long page = pageAt(getInnerContainerPosition());
    if (page < 0) return;
    currentPage_ = page;
    // Springing back to the same page sends no event.
    if (page == restingPage_) return;
    // Updated before the event, so a callback that scrolls again starts from the settled state.
    restingPage_ = page;
    emitPageEvent(EventType::TURNING);
}

void PageView::emitPageEvent(EventType type) {
    if (!pageCallback_) return;
    keepAliveForFrame();
    // The copy stays valid if the callback sets a new listener.
    PageViewCallback callback = pageCallback_;
    callback(this, type);
}

}  // namespace engine
