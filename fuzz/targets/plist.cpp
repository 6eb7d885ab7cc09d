// Property lists, XML and binary: downloaded lists (cross-promotion, game
// info), sprite sheets and particle files all go through this reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "platform/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::get();
    engine::Value root;
    if (engine::Plist::parse(reinterpret_cast<const char*>(data), size, "fuzz.plist", root)) {
        // What the callers do with a list they got: read its numbers and
        // strings, and write it back.
        for (const auto& entry : root.asValueMap()) {
            entry.second.asInt();
            entry.second.asInt64();
            entry.second.asString();
        }
        engine::Plist::toXml(root);
    }
    return 0;
}
