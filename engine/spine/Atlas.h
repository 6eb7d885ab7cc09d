#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"

namespace engine {

// The text ".atlas" format of 2D skeletal animation tools:
//
//   <blank line or start of file>
//   page.png                 a page: its picture file
//   size: 512, 256           page properties, "key: value[, value...]"
//   format: RGBA8888
//   filter: Linear, Linear
//   repeat: none
//   region_name              a region of that page
//     rotate: false          false/true (true = 90) or 0/90/180/270
//     xy: 2, 2               or the newer "bounds: x, y, w, h"
//     size: 100, 80
//     orig: 100, 80          or the newer "offsets: ox, oy, ow, oh"
//     offset: 0, 0
//     index: -1
//
// A blank line ends a page; the next non-blank line names a new page. Only the
// keys above are read; others are skipped.
class Atlas {
public:
    // Parses atlas text. Pictures are not loaded (the renderer does that).
    // Returns nullptr and logs when the text holds no page. `directory` is
    // kept for getPagePath.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& directory = "");
    // Reads the file through FileUtils; nullptr (and a logged error) when it
    // is missing or does not parse.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    const AtlasRegion* findRegion(const std::string& name) const;
    // The page picture's path (atlas folder + page name), or "" when the page
    // name is absolute or climbs out with "..".
    std::string getPagePath(int pageIndex) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::string directory_;
};

}  // namespace engine
