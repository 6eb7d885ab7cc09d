/*
 * Tests the text of a relative path one rule at a time, and join() builds a result only when
 * whyUnsafe() gave no reason against it.
 */
#include "platform/PathGuard.h"

#include "base/Log.h"

namespace engine {
namespace {

// Compares whole parts between slashes, so "a/../b" is caught at its second part while "a/..b"
// passes.
bool hasParentComponent(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

const char* PathGuard::whyUnsafe(const std::string& relative) {
    if (relative.empty()) return "empty path";
    if (relative.find('\0') != std::string::npos) return "NUL byte in path";
    if (relative.find('\\') != std::string::npos) return "backslash in path";
    if (relative[0] == '/') return "absolute path";
    if (hasParentComponent(relative)) return "\"..\" in path";
    return nullptr;
}

std::string PathGuard::join(const std::string& folder, const std::string& relative) {
    if (const char* reason = whyUnsafe(relative)) {
        // Printed up to any NUL; the reason says what was wrong.
        log("PathGuard: refused \"%s\": %s", relative.c_str(), reason);
        return "";
    }
    // An empty folder gets no slash added, since that would turn the relative path into an
    // absolute one.
    if (folder.empty() || folder.back() == '/') return folder + relative;
    return folder + "/" + relative;
}

}  // namespace engine
