#pragma once

#include <string>

class TempDir;

// Pictures and sheets as the tests write them.
class TestPictures {
public:
    // A width x height PNG under the folder, every channel of every pixel `fill`.
    static void writePicture(const TempDir& folder, const std::string& relative, int width, int height,
                             unsigned char fill = 200);

    // A white sprite frame of that size in the frame cache, as a loaded sheet leaves it.
    static void addFrame(const std::string& name, int width, int height);

    // The body wrapped as a whole plist file.
    static std::string plistDocument(const std::string& body);
};
