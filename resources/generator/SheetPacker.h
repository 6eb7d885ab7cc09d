#pragma once

#include <vector>

namespace resgen {

// Places rectangles on one page in shelves (rows filled left to right, the
// tallest first), with a gap between neighbours so that sampling a frame never
// picks up its neighbour.
class SheetPacker {
public:
    struct Box {
        int width = 0;
        int height = 0;
        int x = 0;  // set by pack
        int y = 0;
    };

    explicit SheetPacker(int gap = 2) : gap_(gap) {}

    // Sets x and y of every box; the page size comes back in width and height.
    void pack(std::vector<Box>& boxes, int& width, int& height) const;

private:
    int pageWidthFor(const std::vector<Box>& boxes) const;

    int gap_;
};

}  // namespace resgen
