/*
 * Maps each kind of trace value to the matching JSON writer call.
 */
#include "base/TraceValueJson.h"

#include <cmath>

namespace engine {

void writeTraceValue(rapidjson::Writer<rapidjson::StringBuffer>& w, const TraceValue& v) {
    switch (v.kind()) {
        case TraceValue::Kind::Null: w.Null(); break;
        case TraceValue::Kind::Bool: w.Bool(v.asInt() != 0); break;
        case TraceValue::Kind::Int: w.Int64(v.asInt()); break;
        case TraceValue::Kind::Number:
            // JSON has no NaN or infinity, and the writer would refuse them.
            if (std::isfinite(v.asNumber())) w.Double(v.asNumber());
            else w.Null();
            break;
        case TraceValue::Kind::String:
            w.String(v.text().c_str(), static_cast<rapidjson::SizeType>(v.text().size()));
            break;
        case TraceValue::Kind::Json:
            // The text is not checked, so it must be valid JSON or the whole line breaks. The type
            // given here is only a hint; arrays pass through as well.
            w.RawValue(v.text().c_str(), v.text().size(), rapidjson::kObjectType);
            break;
    }
}

}  // namespace engine
