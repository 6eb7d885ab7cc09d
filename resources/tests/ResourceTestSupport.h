#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace resgen {

// The whole file as bytes; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace resgen
