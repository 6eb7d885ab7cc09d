/*
 * Looks a member up in a parsed JSON object, checks its form and converts it to an engine value.
 * The read methods share one path: find gives the member or nullptr, a to method parses it where
 * the form is compound, and fail writes the message. The to methods set no message, so a caller
 * outside this class supplies its own. Nothing is kept between calls, so reads may come in any
 * order.
 */
#include "csb/SceneJson.h"

#include <cmath>

#include "platform/PathGuard.h"

namespace engine {

// The object must be a JSON object, as FindMember requires. The pointer leads into the parsed
// document and is good only while that value lives unchanged.
const SceneJson::Value* SceneJson::find(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The false result lets a reader report and leave in one statement; key "size" gives a message
// starting "size" must be, with the quotes included.
bool SceneJson::fail(const char* key, const char* expected, std::string& error) {
    error = std::string("\"") + key + "\" must be " + expected;
    return false;
}

// The exact count is required, so [1] and [1, 2, 3] both fail as a pair. Elements before a bad one
// are already written to out, which is why callers pass a local array and copy it only on success.
bool SceneJson::toFloats(const Value& value, float* out, unsigned count) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!value[i].IsNumber()) return false;
        out[i] = value[i].GetFloat();
        // A JSON number can be beyond float's range: 1e300 turns into infinity here and is
        // refused.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

bool SceneJson::toVec2(const Value& value, Vec2& out) {
    float xy[2];
    if (!toFloats(value, xy, 2)) return false;
    out = Vec2(xy[0], xy[1]);
    return true;
}

bool SceneJson::toScale(const Value& value, Vec2& out) {
    if (value.IsNumber()) {
        out = Vec2(value.GetFloat(), value.GetFloat());
        return std::isfinite(out.x);
    }
    return toVec2(value, out);
}

bool SceneJson::toByte(const Value& value, uint8_t& out) {
    if (!value.IsNumber()) return false;
    double number = value.GetDouble();
    // The range is tested before rounding, so 254.6 gives 255 while 255.3 and -0.2 are refused.
    // Written as a negation, the test also turns NaN away.
    if (!(number >= 0 && number <= 255)) return false;
    out = static_cast<uint8_t>(std::lround(number));
    return true;
}

bool SceneJson::readFloat(const Value& object, const char* key, float& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    if (!value->IsNumber() || !std::isfinite(value->GetFloat())) return fail(key, "a number", error);
    out = value->GetFloat();
    return true;
}

bool SceneJson::readInt(const Value& object, const char* key, int& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    // IsInt is strict: 3.0 and 2147483648 are both refused, the first for being stored as a
    // double, the second for not fitting an int.
    if (!value->IsInt()) return fail(key, "an integer", error);
    out = value->GetInt();
    return true;
}

bool SceneJson::readBool(const Value& object, const char* key, bool& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    if (!value->IsBool()) return fail(key, "true or false", error);
    out = value->GetBool();
    return true;
}

bool SceneJson::readString(const Value& object, const char* key, std::string& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    if (!value->IsString()) return fail(key, "a string", error);
    // Passing the length keeps a string whole even when it holds an escaped null character.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool SceneJson::readResourcePath(const Value& object, const char* key, std::string& out, std::string& error) {
    std::string path;
    if (!readString(object, key, path, error)) return false;
    // An empty path counts as an absent one, so the caller's default stays. Reading into a local
    // first keeps a refused path out of the caller's variable.
    if (path.empty()) return true;
    if (const char* why = PathGuard::whyUnsafe(path)) {
        error = std::string("\"") + key + "\" is not a resource path (" + why + ")";
        return false;
    }
    out = path;
    return true;
}

bool SceneJson::readVec2(const Value& object, const char* key, Vec2& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    if (!toVec2(*value, out)) return fail(key, "[x, y]", error);
    return true;
}

bool SceneJson::readSize(const Value& object, const char* key, Size& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    float wh[2];
    // The signs are looked at only once toFloats has filled both numbers. Zero is accepted; [-1,
    // 5] is not.
    if (!toFloats(*value, wh, 2) || wh[0] < 0 || wh[1] < 0) return fail(key, "[width, height], not negative", error);
    out = Size(wh[0], wh[1]);
    return true;
}

bool SceneJson::readScale(const Value& object, const char* key, Vec2& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    if (!toScale(*value, out)) return fail(key, "a number or [sx, sy]", error);
    return true;
}

bool SceneJson::readColor(const Value& object, const char* key, Color3B& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    uint8_t rgb[3];
    bool ok = value->IsArray() && value->Size() == 3;
    // The loop stops at the first bad component, and rgb is used only when all three were set.
    for (unsigned i = 0; ok && i < 3; ++i) ok = toByte((*value)[i], rgb[i]);
    if (!ok) return fail(key, "[r, g, b] of 0..255", error);
    out = Color3B(rgb[0], rgb[1], rgb[2]);
    return true;
}

bool SceneJson::readOpacity(const Value& object, const char* key, uint8_t& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    if (!toByte(*value, out)) return fail(key, "0..255", error);
    return true;
}

bool SceneJson::readRect(const Value& object, const char* key, Rect& out, std::string& error) {
    const Value* value = find(object, key);
    if (!value) return true;
    float r[4];
    if (!toFloats(*value, r, 4)) return fail(key, "[x, y, width, height]", error);
    out = Rect(r[0], r[1], r[2], r[3]);
    return true;
}

}  // namespace engine
