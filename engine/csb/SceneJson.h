#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "base/Color3B.h"
#include "base/Rect.h"
#include "base/Size.h"
#include "base/Vec2.h"

namespace engine {

// Typed reads of the members of a scene-file object. Each read leaves `out`
// alone when the member is absent (the caller's default stays) and returns
// false with `error` set when the member is there in the wrong form.
class SceneJson {
public:
    using Value = rapidjson::Value;

    static bool readFloat(const Value& object, const char* key, float& out, std::string& error);
    static bool readInt(const Value& object, const char* key, int& out, std::string& error);
    static bool readBool(const Value& object, const char* key, bool& out, std::string& error);
    static bool readString(const Value& object, const char* key, std::string& out, std::string& error);
    // A picture, sheet or font path: relative, without ".." (PathGuard).
    static bool readResourcePath(const Value& object, const char* key, std::string& out, std::string& error);
    // [x, y]
    static bool readVec2(const Value& object, const char* key, Vec2& out, std::string& error);
    // [width, height], neither negative.
    static bool readSize(const Value& object, const char* key, Size& out, std::string& error);
    // A number for both axes, or [sx, sy].
    static bool readScale(const Value& object, const char* key, Vec2& out, std::string& error);
    // [r, g, b], each 0..255.
    static bool readColor(const Value& object, const char* key, Color3B& out, std::string& error);
    // 0..255.
    static bool readOpacity(const Value& object, const char* key, uint8_t& out, std::string& error);
    // [x, y, width, height]
    static bool readRect(const Value& object, const char* key, Rect& out, std::string& error);

    // The parse of a scale or position value on its own (timeline keys).
    static bool toVec2(const Value& value, Vec2& out);
    static bool toScale(const Value& value, Vec2& out);
    static bool toByte(const Value& value, uint8_t& out);

private:
    static const Value* find(const Value& object, const char* key);
    static bool fail(const char* key, const char* expected, std::string& error);
    static bool toFloats(const Value& value, float* out, unsigned count);
};

}  // namespace engine
