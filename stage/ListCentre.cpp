/*
 * Steps a centre index with wrap-around and scrolls the list to it, while track takes the index
 * back from the list after a scroll.
 */
#include "stage/ListCentre.h"

#include "ui/ListView.h"

using namespace engine;

int ListCentre::previous(int index, int count) {
    const int moved = index - 1;
    // With count 6, going back from 1 gives 0, which wraps to 4.
    return moved <= 0 ? count - 2 : moved;
}

int ListCentre::next(int index, int count) {
    const int moved = index + 1;
    return moved > count - 2 ? 1 : moved;
}

void ListCentre::previous(ListView* list) {
    index_ = previous(index_, count_);
    scrollTo(list);
}

void ListCentre::next(ListView* list) {
    index_ = next(index_, count_);
    scrollTo(list);
}

void ListCentre::track(ListView* list) {
    Widget* centre = list->getCenterItemInCurrentView();
    if (!centre) return;
    index_ = centre->getTag();
    // Only the upper end is held; a lower tag is stored unchanged.
    if (index_ <= count_ - 2) return;
    index_ = count_ - 2;
    scrollTo(list);
}

void ListCentre::scrollTo(ListView* list) const {
    list->scrollToItem(index_, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE, kScrollSeconds);
}
