#pragma once

#include <string>

namespace engine {

// One texture page of an atlas, as its header lines describe it.
struct AtlasPage {
    std::string name;  // picture file, relative to the atlas file's folder
    int width = 0, height = 0;
    std::string format;
    std::string minFilter, magFilter;
    std::string repeat;
    bool premultipliedAlpha = false;
};

}  // namespace engine
