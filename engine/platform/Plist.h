#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/Value.h"

namespace engine {

// Property lists (XML or binary, told apart by their first bytes) to and
// from Value, through libplist.
//
// Types map as: dict <-> ValueMap, array <-> ValueVector, string, integer,
// real, true/false as they are; a date reads as seconds since 2001-01-01
// (real), data as a string of its bytes. Null values are left out on write.
class Plist {
public:
    // Reads the whole list into `root`. False, with `root` Null and a logged
    // error naming `source`, when the bytes are refused: not a property list,
    // a NUL byte inside a string or key, nesting deeper than any real file.
    // Never aborts, whatever the bytes.
    static bool parse(const char* data, size_t size, const std::string& source, Value& root);
    // The root value; Value::Null when refused (see parse).
    static Value read(const char* data, size_t size, const std::string& source);
    // Same, expecting a dictionary (or an array) at the root; empty otherwise.
    static ValueMap readMap(const char* data, size_t size, const std::string& source);
    static ValueVector readVector(const char* data, size_t size, const std::string& source);

    static std::string toXml(const Value& root);
    static std::vector<unsigned char> toBinary(const Value& root);
};

}  // namespace engine
