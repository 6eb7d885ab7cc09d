#pragma once

#include <string>

namespace engine {

// Reads a script's words as values: the whole word must fit, or the read
// fails and leaves the value alone.
class TextValue {
public:
    // Within int.
    static bool toInt(const std::string& text, int& value);
    // Finite.
    static bool toNumber(const std::string& text, double& value);
    // true/yes/1 or false/no/0, any case.
    static bool toBool(const std::string& text, bool& value);
};

}  // namespace engine
