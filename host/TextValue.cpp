/*
 * Converts whole words to values, assigning the result after the checks have passed.
 */
#include "TextValue.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace engine {

bool TextValue::toInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old ERANGE would look like an overflow.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // "12x" stops at the x and fails. The int limits matter where long is wider than int.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool TextValue::toNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Refuses "inf" and "nan", which strtod accepts, and overflow such as 1e999.
    if (*end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool TextValue::toBool(const std::string& text, bool& value) {
    for (const char* yes : {"true", "yes", "1"}) {
        if (strcasecmp(text.c_str(), yes) == 0) {
            value = true;
            return true;
        }
    }
    for (const char* no : {"false", "no", "0"}) {
        if (strcasecmp(text.c_str(), no) == 0) {
            value = false;
            return true;
        }
    }
    return false;
}

}  // namespace engine
