#pragma once

#include <string>

namespace resgen {

class Utf8 {
public:
    // Code points of UTF-8 text; a malformed byte is skipped.
    static std::u32string decode(const std::string& text);
};

}  // namespace resgen
