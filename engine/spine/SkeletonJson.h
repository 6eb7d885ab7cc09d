#pragma once

#include <memory>
#include <string>

namespace engine {

class SkeletonData;

// Reads the skeleton JSON subset documented in SkeletonData.h.
class SkeletonJson {
public:
    // nullptr with `error` set when the text is not JSON or its bones and
    // slots do not hold together. Skins and animations naming unknown bones
    // or slots lose those parts only (logged).
    static std::shared_ptr<SkeletonData> parse(const std::string& text, float scale, std::string& error);
    // Reads a file through FileUtils; nullptr and a logged error when it is
    // missing or malformed.
    static std::shared_ptr<SkeletonData> readFile(const std::string& path, float scale);
};

}  // namespace engine
