#pragma once

#include <string>

namespace resgen {

// The size column and numeric attributes of the catalogue.
class Sizes {
public:
    // "WxH" with positive integers.
    static bool pixels(const std::string& text, int& width, int& height);
    // "1.5s".
    static bool seconds(const std::string& text, double& value);
    // A plain decimal number.
    static bool number(const std::string& text, double& value);
};

}  // namespace resgen
