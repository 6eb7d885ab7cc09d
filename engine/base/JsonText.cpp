/*
 * Parses JSON through RapidJSON and turns a syntax error into readable text with its offset; on
 * success the caller's error string is left untouched.
 */
#include "base/JsonText.h"

#include <rapidjson/error/en.h>

namespace engine {

bool JsonText::parse(const std::string& text, rapidjson::Document& document, std::string& error) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (!document.HasParseError()) return true;
    error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
            std::to_string(document.GetErrorOffset());
    return false;
}

}  // namespace engine
