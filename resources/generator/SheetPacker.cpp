/*
 * Sorts boxes by falling height and fills shelves from the top of a page whose width is fixed
 * beforehand. Input order is kept: only an index list is sorted, so callers can pair boxes with
 * their own lists.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace resgen {

int SheetPacker::pageWidthFor(const std::vector<Box>& boxes) const {
    double area = 0;
    int widest = 1;
    for (const Box& box : boxes) {
        area += static_cast<double>(box.width + gap_) * (box.height + gap_);
        widest = std::max(widest, box.width + gap_);
    }
    // The width doubles until the widest box fits and a square page has a fifth spare: two 100x50
    // boxes with gap 2 need 12729.6 pixels, so 64 becomes 128.
    int width = 64;
    while (width < widest || static_cast<double>(width) * width < area * 1.2) width *= 2;
    return width;
}

void SheetPacker::pack(std::vector<Box>& boxes, int& width, int& height) const {
    width = pageWidthFor(boxes);
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&boxes](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (size_t index : order) {
        Box& box = boxes[index];
        if (x > 0 && x + box.width > width) {
            y += shelfHeight + gap_;
            x = 0;
            shelfHeight = 0;
        }
        box.x = x;
        box.y = y;
        x += box.width + gap_;
        shelfHeight = std::max(shelfHeight, box.height);
    }
    height = std::max(y + shelfHeight, 1);
    // Rounds up to a multiple of 4, so 50 becomes 52.
    height = (height + 3) / 4 * 4;
}

}  // namespace resgen
