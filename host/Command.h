#pragma once

#include <string>
#include <vector>

namespace engine {

// One line of a scenario script, split into words.
struct Command {
    int line = 0;
    std::string name;
    // The words after the name, quotes removed.
    std::vector<std::string> args;
    // raw[i]: the line's text from args[i] to its end (comment cut, trimmed).
    std::vector<std::string> raw;

    // args[i] and everything after it as one value: the word itself when it is
    // the last one, else the line's text from it on. Lets free text (payloads,
    // store strings) go unquoted.
    std::string restFrom(size_t i) const {
        if (i >= args.size()) return "";
        return i + 1 == args.size() ? args[i] : raw[i];
    }
    const std::string& arg(size_t i) const {
        static const std::string none;
        return i < args.size() ? args[i] : none;
    }
};

}  // namespace engine
