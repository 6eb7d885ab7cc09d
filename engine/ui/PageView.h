#pragma once

#include <functional>
#include <string>

#include "ui/ScrollView.h"
#include "base/RefVector.h"

namespace engine {

// A horizontal row of pages (usually layouts) one view width apart, page i's
// left edge at i x view width; the view shows one page at a time.
//
// Turns: scrollToPage(i) scrolls there over the page-turn time (0.3 s,
// attenuated), scrollToPage(i, 0) jumps at once. A drag moves the pages with
// the finger; when it is let go the view turns to the neighbouring page if
// the pages moved at least TURN_FRACTION of the view width that way, else
// back to the nearest page. A tap stops a turn under way and settles on the
// nearest page.
//
// getCurrentPageIndex is the page shown, or the page a turn is heading for
// while it runs. After every turn that lands on a page other than the one the
// view last rested on - by code, by a timer of the game or by touch - the
// TURNING event is sent (for a jump, before scrollToPage returns). No page
// indicator is drawn.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float DEFAULT_TURN_TIME = 0.3f;
    static constexpr float TURN_FRACTION = 0.2f;

    static PageView* create();
    bool init() override;
    std::string getClassName() const override { return "PageView"; }

    void addPage(Widget* page);
    // An index past the end appends.
    void insertPage(Widget* page, long index);
    void removePage(Widget* page);
    void removePageAtIndex(long index);
    void removeAllPages();
    const RefVector<Widget>& getPages() const { return pages_; }
    // nullptr for an index out of range.
    Widget* getItem(long index) const;
    long getPageCount() const { return static_cast<long>(pages_.size()); }

    // Indexes are clamped to the pages there are; without pages nothing
    // happens.
    void scrollToPage(long index) { scrollToPage(index, turnTime_); }
    void scrollToPage(long index, float time);
    void scrollToItem(long index) { scrollToPage(index); }
    void setCurrentPageIndex(long index) { scrollToPage(index, 0); }
    // -1 without pages.
    long getCurrentPageIndex() const { return currentPage_; }

    void setPageTurnTime(float seconds) { turnTime_ = seconds; }
    float getPageTurnTime() const { return turnTime_; }
    // Accepted for compatibility; no indicator is drawn.
    void setIndicatorEnabled(bool enabled) { indicatorEnabled_ = enabled; }
    bool isIndicatorEnabled() const { return indicatorEnabled_; }

    void setDirection(Direction direction) override;
    void doLayout() override;
    // Removing a page as a child removes it from the view too.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    using ScrollView::addEventListener;
    void addEventListener(const PageViewCallback& callback) { pageCallback_ = callback; }
    void addScrollViewEventListener(const ScrollView::EventCallback& callback) {
        ScrollView::addEventListener(callback);
    }

protected:
    PageView() = default;
    void onSizeChanged() override;
    void onAutoScrollFinished() override;
    void onTouchReleased(bool dragged, const Vec2& containerAtTouchStart) override;

private:
    long pageAt(const Vec2& containerPosition) const;
    Vec2 containerPositionOf(long page) const;
    void emitPageEvent(EventType type);

    RefVector<Widget> pages_;
    long currentPage_ = -1;
    long restingPage_ = -1;
    float turnTime_ = DEFAULT_TURN_TIME;
    bool indicatorEnabled_ = true;
    PageViewCallback pageCallback_;
};

}  // namespace engine
