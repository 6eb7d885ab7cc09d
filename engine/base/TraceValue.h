#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One field value of a trace line: null, bool, integer, number, string, or
// raw JSON text (arrays and objects built by the caller).
class TraceValue {
public:
    enum class Kind { Null, Bool, Int, Number, String, Json };

    TraceValue() = default;
    TraceValue(std::nullptr_t) {}
    TraceValue(bool v) : kind_(Kind::Bool), int_(v) {}
    TraceValue(int v) : kind_(Kind::Int), int_(v) {}
    TraceValue(long v) : kind_(Kind::Int), int_(v) {}
    TraceValue(long long v) : kind_(Kind::Int), int_(v) {}
    TraceValue(unsigned v) : kind_(Kind::Int), int_(v) {}
    TraceValue(float v) : kind_(Kind::Number), number_(v) {}
    TraceValue(double v) : kind_(Kind::Number), number_(v) {}
    TraceValue(const char* v) : kind_(v ? Kind::String : Kind::Null), text_(v ? v : "") {}
    TraceValue(std::string v) : kind_(Kind::String), text_(std::move(v)) {}

    static TraceValue json(std::string rawJson) {
        TraceValue v;
        v.kind_ = Kind::Json;
        v.text_ = std::move(rawJson);
        return v;
    }

    Kind kind() const { return kind_; }
    int64_t asInt() const { return int_; }
    double asNumber() const { return number_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double number_ = 0;
    std::string text_;
};

}  // namespace engine
