#pragma once

#include <string>

namespace engine {

// UTF-8 to code points. Malformed sequences (stray continuation bytes, cut
// or overlong sequences, surrogates) decode to U+FFFD each, so text from
// language files never stops a label.
class Utf8 {
public:
    static std::u32string decode(const std::string& text);
    static constexpr char32_t REPLACEMENT = 0xFFFD;
};

}  // namespace engine
