/*
 * Parses sizes, durations and plain numbers strictly, reporting failure by return value.
 */
#include "Sizes.h"

#include <cstdlib>

namespace resgen {

bool Sizes::number(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "1.5s" fails here and seconds() strips its suffix first.
    return end == text.c_str() + text.size();
}

bool Sizes::pixels(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    double w = 0;
    double h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    // Fractions are refused, not rounded: "10.5x20" fails. Both outputs stay untouched unless both
    // sides pass.
    if (w < 1 || h < 1 || w != static_cast<int>(w) || h != static_cast<int>(h) || w > 8192 || h > 8192) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Sizes::seconds(const std::string& text, double& value) {
    if (text.size() < 2 || text.back() != 's') return false;
    return number(text.substr(0, text.size() - 1), value) && value > 0;
}

}  // namespace resgen
