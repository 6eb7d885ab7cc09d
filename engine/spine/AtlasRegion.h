#pragma once

#include <string>

namespace engine {

// One packed picture of an atlas page.
//
// x, y: top-left corner of the packed pixels on the page (y grows down).
// width, height: the packed pixels before the packer's rotation, so a region
// rotated by 90 degrees covers height x width pixels of the page.
// originalWidth/Height: the picture before blank edges were stripped;
// offsetX/Y: where the packed pixels sit in it, from its bottom-left corner.
struct AtlasRegion {
    std::string name;
    int pageIndex = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int rotate = 0;  // degrees: 0, 90, 180 or 270
    int index = -1;  // frame number of a numbered sequence, -1 if none
};

}  // namespace engine
