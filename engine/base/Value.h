#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A loosely typed value as property lists and scene files carry them.
// Reading a value as another type converts: numbers parse from strings
// ("12" -> 12), bools read "true"/"yes"/non-zero as true, and anything that does
// not convert reads as 0, false, "" or an empty container. A number outside
// the integer type asked for (1e300, NaN, 5000000000 as an int) reads as 0.
class Value {
public:
    enum class Type { None, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : type_(Type::Bool), bool_(v) {}
    Value(int v) : type_(Type::Integer), int_(v) {}
    Value(long long v) : type_(Type::Integer), int_(v) {}
    Value(double v) : type_(Type::Double), double_(v) {}
    Value(float v) : type_(Type::Double), double_(v) {}
    Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
    Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    Value(ValueVector v) : type_(Type::Vector), vector_(std::move(v)) {}
    Value(ValueMap v) : type_(Type::Map), map_(std::move(v)) {}

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    Type type_ = Type::None;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0;
    std::string string_;
    ValueVector vector_;
    ValueMap map_;
};

}  // namespace engine
