#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

// Reads JSON text from files we do not control.
class JsonText {
public:
    // Parses `text` into `document` iteratively, so that no nesting depth can
    // exhaust the stack. On a syntax error returns false with `error` set to
    // "not JSON: <reason> at offset <N>".
    static bool parse(const std::string& text, rapidjson::Document& document, std::string& error);
};

}  // namespace engine
