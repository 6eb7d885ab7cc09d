#pragma once

namespace engine {
class ListView;
}  // namespace engine

// The centre index of a horizontal item list with arrows (the toothpaste and
// brush lists): the arrows move it by one and wrap within 1 .. count - 2, and
// a scroll that brings an item past count - 2 to the middle scrolls back so
// that item count - 2 sits there. Scrolls take 0.5 s, item and view anchored
// at their middles.
class ListCentre {
public:
    static constexpr float kScrollSeconds = 0.5f;

    static int previous(int index, int count);
    static int next(int index, int count);

    explicit ListCentre(int count = 0) : count_(count) {}
    void setCount(int count) { count_ = count; }
    int getIndex() const { return index_; }

    void previous(engine::ListView* list);
    void next(engine::ListView* list);
    // The list's content moved: the index becomes the tag of the item in the
    // middle of the view, held at count - 2.
    void track(engine::ListView* list);

private:
    void scrollTo(engine::ListView* list) const;

    int count_ = 0;
    int index_ = 1;
};
