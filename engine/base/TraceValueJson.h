#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/TraceValue.h"

namespace engine {

// Writes one trace value as JSON, the same wherever trace values are written
// (trace lines, the state file): numbers that are not finite become null, raw
// JSON text goes in as it is.
void writeTraceValue(rapidjson::Writer<rapidjson::StringBuffer>& writer, const TraceValue& value);

}  // namespace engine
