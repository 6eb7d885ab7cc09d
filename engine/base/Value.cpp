/*
 * Converts a tagged value to whatever type the reader asks for. The type tag picks the one member
 * that counts, and kinds that do not convert fall to a default. The narrower integer read goes
 * through asInt64(), so both share the same parsing. Const container reads leave the value alone,
 * while the non-const ones may change its type.
 */
#include "base/Value.h"

#include <cstdlib>
#include <cstdio>
#include <strings.h>

#include "base/NumberCast.h"

namespace engine {

const Value Value::Null;

namespace {
// Shared by the const container reads, which return references and so need an object that outlives
// the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Double: return double_ != 0;
        // Letter case is ignored, and text that starts with a non-zero number counts as true:
        // "0.5" is true, "no" and "0" are false.
        case Type::String:
            return strcasecmp(string_.c_str(), "true") == 0 || strcasecmp(string_.c_str(), "yes") == 0 ||
                   std::atof(string_.c_str()) != 0;
        default: return false;
    }
}

long long Value::asInt64() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return int_;
        case Type::Double: return integerFromFloating<long long>(double_);
        // Parsing stops at the first character that is not a digit: "12px" gives 12 and "1e3"
        // gives 1, although asDouble() reads the latter as 1000.
        case Type::String: return std::strtoll(string_.c_str(), nullptr, 10);
        default: return 0;
    }
}

// Out of int range gives 0, not a cut-off number: 5000000000 reads as 0.
int Value::asInt() const { return integerFromInteger<int>(asInt64()); }

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Double: return double_;
        case Type::String: return std::strtod(string_.c_str(), nullptr);
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Double: {
            char buffer[64];
            // Seven significant digits, about a float's precision: 0.1f held as a double prints
            // "0.1", but 1234567.89 becomes "1234568".
            std::snprintf(buffer, sizeof buffer, "%.7g", double_);
            return buffer;
        }
        case Type::String: return string_;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return type_ == Type::Vector ? vector_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return type_ == Type::Map ? map_ : kEmptyMap; }

ValueVector& Value::asValueVector() {
    // Asking for a writable vector turns any other value into an empty one, and the old content is
    // lost. The const overload does not do this.
    if (type_ != Type::Vector) *this = Value(ValueVector{});
    return vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) *this = Value(ValueMap{});
    return map_;
}

// No conversion here: Integer 1 and Double 1.0 are unequal, though both read as 1. A Double NaN is
// unequal even to itself.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::None: return true;
        case Type::Bool: return bool_ == o.bool_;
        case Type::Integer: return int_ == o.int_;
        case Type::Double: return double_ == o.double_;
        case Type::String: return string_ == o.string_;
        case Type::Vector: return vector_ == o.vector_;
        case Type::Map: return map_ == o.map_;
    }
    return false;
}

}  // namespace engine
