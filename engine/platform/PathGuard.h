#pragma once

#include <string>

namespace engine {

// Keeps paths that come from outside data (downloaded manifests, stored
// values) inside the folder they are meant for.
//
// A relative path is accepted only if it is not empty, not absolute, holds no
// NUL byte and no backslash, and has no ".." component. Nothing is looked up
// on disk: the check is on the text alone.
class PathGuard {
public:
    // nullptr when `relative` is acceptable, else why it is not.
    static const char* whyUnsafe(const std::string& relative);
    static bool isSafeRelativePath(const std::string& relative) { return !whyUnsafe(relative); }

    // folder + "/" + relative, or "" (with a logged error) when `relative`
    // would leave the folder.
    static std::string join(const std::string& folder, const std::string& relative);
};

}  // namespace engine
