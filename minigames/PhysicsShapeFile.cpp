/*
 * Turns a parsed property list into body definitions, or refuses it with a message that names the
 * key at fault. read() hands the root map to a Reader, which walks down from bodies to fixtures to
 * circles or polygons and checks a value's type before taking it. The first failure ends the walk,
 * as the methods pass false up to read(). Results gather in a local list that reaches the caller
 * only when the whole walk has succeeded.
 */
#include "minigames/PhysicsShapeFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace engine;
using namespace physics_shapes;

namespace {

const int kFormat = 1;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One finite real from [begin, end), blanks around it allowed.
bool parseReal(const std::string& text, size_t begin, size_t end, float& out) {
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    // strtod consumes nothing from an empty string, so the end check below would pass and blank
    // text would count as 0. This line refuses it first.
    if (begin == end) return false;
    const std::string number = text.substr(begin, end - begin);
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // fail a good number.
    errno = 0;
    const double value = std::strtod(number.c_str(), &stop);
    // The stop test refuses trailing text such as "12abc". The finite test is needed because
    // strtod accepts "inf" and "nan".
    if (errno != 0 || stop != number.c_str() + number.size() || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    // A number such as 1e39 is finite as a double but too large for a float. The output has been
    // written by now, so callers must not use it after false.
    return std::isfinite(out);
}

// Three points or more, not all on one line (a polygon with an area).
bool hasArea(const std::vector<Vec2>& points) {
    // This also guards the access to points[0] below.
    if (points.size() < 3) return false;
    const Vec2& first = points[0];
    // Takes the first point with each pair of later ones until a pair spans an area, so repeated
    // points do no harm. For (0,0), (4,0), (0,3) the cross product is 4*3 - 0*0 = 12, which
    // passes; for (0,0), (1,1), (2,2) it is 1*2 - 1*2 = 0.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            const Vec2 a = points[i] - first;
            const Vec2 b = points[j] - first;
            if (std::fabs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) > 1e-6) return true;
        }
    }
    return false;
}

// Serves a single read() call. The look-ups at the end write the error text themselves, so the
// methods above them just return false and leave the message alone.
class Reader {
public:
    Reader(float scaleFactor, std::string& error) : scale_(scaleFactor), error_(error) {}

    // Appends bodies to the output as it goes, so after a failure the list may be partly filled.
    // read() passes a local list for that reason.
    bool file(const ValueMap& root, PhysicsShapeFile::Definitions& out) {
        if (root.empty()) return fail("", "the file is empty or unreadable");
        const ValueMap* metadata = map(root, "metadata", "");
        if (!metadata) return false;
        auto format = metadata->find("format");
        // The type is tested before asInt64(), so a string "1" or a real 1.0 is refused instead of
        // converted.
        if (format == metadata->end() || format->second.getType() != Value::Type::Integer ||
            format->second.asInt64() != kFormat)
            return fail("metadata/format", "must be the integer 1");
        const ValueMap* bodies = map(root, "bodies", "");
        if (!bodies) return false;
        for (const auto& entry : *bodies) {
            const std::string path = "bodies/" + entry.first;
            if (entry.second.getType() != Value::Type::Map) return fail(path, "must be a dictionary");
            RefPtr<BodyDef> def = makeOwned<BodyDef>();
            if (!def || !body(entry.second.asValueMap(), path, *def)) return false;
            out.emplace_back(entry.first, def);
        }
        return true;
    }

private:
    bool body(const ValueMap& dict, const std::string& path, BodyDef& def) {
        // The chain stops at the first key that fails, and the error names that one. The anchor
        // point is stored as read, without the scale.
        if (!point(dict, "anchorpoint", path, def.anchorPoint) ||
            !boolean(dict, "is_dynamic", path, def.isDynamic) ||
            !boolean(dict, "affected_by_gravity", path, def.affectedByGravity) ||
            !boolean(dict, "allows_rotation", path, def.allowsRotation) ||
            !real(dict, "linear_damping", path, def.linearDamping) ||
            !real(dict, "angular_damping", path, def.angularDamping) ||
            !real(dict, "velocity_limit", path, def.velocityLimit) ||
            !real(dict, "angular_velocity_limit", path, def.angularVelocityLimit))
            return false;
        const ValueVector* fixtures = vector(dict, "fixtures", path);
        if (!fixtures) return false;
        // An empty array is accepted and gives a body without fixtures. The index goes into the
        // path, as in "bodies/ball/fixtures/0".
        for (size_t i = 0; i < fixtures->size(); ++i) {
            const std::string at = path + "/fixtures/" + std::to_string(i);
            const Value& value = (*fixtures)[i];
            if (value.getType() != Value::Type::Map) return fail(at, "must be a dictionary");
            RefPtr<FixtureData> data = makeOwned<FixtureData>();
            if (!data || !fixture(value.asValueMap(), at, *data)) return false;
            def.fixtures.pushBack(data.get());
        }
        return true;
    }

    bool fixture(const ValueMap& dict, const std::string& path, FixtureData& data) {
        if (!real(dict, "density", path, data.density) || !real(dict, "restitution", path, data.restitution) ||
            !real(dict, "friction", path, data.friction) || !integer(dict, "tag", path, data.tag) ||
            !integer(dict, "group", path, data.group) ||
            !integer(dict, "category_mask", path, data.categoryMask) ||
            !integer(dict, "collision_mask", path, data.collisionMask) ||
            !integer(dict, "contact_test_mask", path, data.contactTestMask))
            return false;
        std::string type;
        if (!text(dict, "fixture_type", path, type)) return false;
        // The comparison is exact, so "circle" in lower case ends in the error below. The type
        // decides which geometry key is required; the other one is not looked at.
        if (type == "CIRCLE") {
            data.fixtureType = FixtureType::CIRCLE;
            return circle(dict, path, data);
        }
        if (type == "POLYGON") {
            data.fixtureType = FixtureType::POLYGON;
            return polygons(dict, path, data);
        }
        return fail(path + "/fixture_type", "must be POLYGON or CIRCLE, not \"" + type + "\"");
    }

    bool circle(const ValueMap& fixture, const std::string& path, FixtureData& data) {
        const ValueMap* dict = map(fixture, "circle", path);
        if (!dict) return false;
        const std::string at = path + "/circle";
        float radius = 0;
        Vec2 position;
        if (!real(*dict, "radius", at, radius) || !point(*dict, "position", at, position)) return false;
        if (!(radius > 0)) return fail(at + "/radius", "must be above 0");
        // With a scale of 2, a radius of 50 is stored as 25. The division is sound because read()
        // refuses a scale of 0 or less.
        data.radius = radius / scale_;
        data.center = Vec2(position.x / scale_, position.y / scale_);
        return true;
    }

    bool polygons(const ValueMap& fixture, const std::string& path, FixtureData& data) {
        const ValueVector* list = vector(fixture, "polygons", path);
        if (!list) return false;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string at = path + "/polygons/" + std::to_string(i);
            const Value& value = (*list)[i];
            if (value.getType() != Value::Type::Vector) return fail(at, "must be an array of points");
            RefPtr<Polygon> polygon = makeOwned<Polygon>();
            if (!polygon) return fail(at, "out of memory");
            for (const Value& item : value.asValueVector()) {
                Vec2 p;
                // The type test comes first, so asString() is not asked to convert a number.
                if (item.getType() != Value::Type::String || !PhysicsShapeFile::parsePoint(item.asString(), p))
                    return fail(at, "holds something that is not a point string {x,y}");
                polygon->vertices.emplace_back(p.x / scale_, p.y / scale_);
            }
            // The points are already scaled here, so the area threshold applies to the stored
            // coordinates.
            if (!hasArea(polygon->vertices)) return fail(at, "needs three points or more, not all on one line");
            // Must match the vertex list, so it is set after the last point has been added.
            polygon->numVertices = static_cast<int>(polygon->vertices.size());
            data.polygons.pushBack(polygon.get());
        }
        return true;
    }

    // --- typed look-ups: false (with the error) when absent or of another type ---

    const Value* find(const ValueMap& dict, const char* key, const std::string& path) {
        auto it = dict.find(key);
        if (it != dict.end()) return &it->second;
        fail(join(path, key), "is missing");
        return nullptr;
    }
    const ValueMap* map(const ValueMap& dict, const char* key, const std::string& path) {
        const Value* value = find(dict, key, path);
        if (!value) return nullptr;
        if (value->getType() == Value::Type::Map) return &value->asValueMap();
        fail(join(path, key), "must be a dictionary");
        return nullptr;
    }
    const ValueVector* vector(const ValueMap& dict, const char* key, const std::string& path) {
        const Value* value = find(dict, key, path);
        if (!value) return nullptr;
        if (value->getType() == Value::Type::Vector) return &value->asValueVector();
        fail(join(path, key), "must be an array");
        return nullptr;
    }
    bool boolean(const ValueMap& dict, const char* key, const std::string& path, bool& out) {
        const Value* value = find(dict, key, path);
        if (!value) return false;
        if (value->getType() != Value::Type::Bool) return fail(join(path, key), "must be a boolean");
        out = value->asBool();
        return true;
    }
    // Integers are accepted as reals, but strings and booleans are not.
    bool real(const ValueMap& dict, const char* key, const std::string& path, float& out) {
        const Value* value = find(dict, key, path);
        if (!value) return false;
        const Value::Type type = value->getType();
        if (type != Value::Type::Double && type != Value::Type::Integer) return fail(join(path, key), "must be a real");
        out = value->asFloat();
        if (!std::isfinite(out)) return fail(join(path, key), "must be finite");
        return true;
    }
    // 32 bits, written signed or unsigned (masks are often 4294967295).
    bool integer(const ValueMap& dict, const char* key, const std::string& path, int& out) {
        const Value* value = find(dict, key, path);
        if (!value) return false;
        if (value->getType() != Value::Type::Integer) return fail(join(path, key), "must be an integer");
        const long long number = value->asInt64();
        // The accepted range joins the signed and unsigned ones: -2147483648 to 4294967295.
        if (number < INT32_MIN || number > static_cast<long long>(UINT32_MAX))
            return fail(join(path, key), "does not fit in 32 bits");
        // Keeps the low 32 bits and reads them as signed: 4294967295 becomes -1, the same all-ones
        // mask, while -1 and 5 come out unchanged.
        out = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(number)));
        return true;
    }
    bool text(const ValueMap& dict, const char* key, const std::string& path, std::string& out) {
        const Value* value = find(dict, key, path);
        if (!value) return false;
        if (value->getType() != Value::Type::String) return fail(join(path, key), "must be a string");
        out = value->asString();
        return true;
    }
    bool point(const ValueMap& dict, const char* key, const std::string& path, Vec2& out) {
        std::string raw;
        if (!text(dict, key, path, raw)) return false;
        if (!PhysicsShapeFile::parsePoint(raw, out)) return fail(join(path, key), "must be a point string {x,y}");
        return true;
    }

    static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "/" + key; }

    // Returns false so that a caller can report and leave in one statement. A path of
    // "metadata/format" gives "metadata/format must be the integer 1"; an empty path leaves the
    // message alone.
    bool fail(const std::string& path, const std::string& what) {
        error_ = path.empty() ? what : path + " " + what;
        return false;
    }

    float scale_;
    std::string& error_;
};

}  // namespace

bool PhysicsShapeFile::parsePoint(const std::string& text, Vec2& point) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    // The length test must come first: for blank text end may be 0, and end - 1 would wrap round.
    if (end - begin < 2 || text[begin] != '{' || text[end - 1] != '}') return false;
    const size_t comma = text.find(',', begin);
    // When there is no second comma, find() returns npos, the largest size_t, so the last test is
    // false and the text passes. In "{1,2,3}" the second comma is at 4, below end - 1 = 6, and the
    // text is refused.
    if (comma == std::string::npos || comma >= end - 1 || text.find(',', comma + 1) < end - 1) return false;
    // Parsing into locals leaves the caller's point untouched on failure. "{ 3 , -4.5 }" gives 3
    // and -4.5, while "{1,}" fails on its empty second half.
    float x = 0;
    float y = 0;
    if (!parseReal(text, begin + 1, comma, x) || !parseReal(text, comma + 1, end - 1, y)) return false;
    point = Vec2(x, y);
    return true;
}

bool PhysicsShapeFile::read(const ValueMap& root, float scaleFactor, Definitions& out, std::string& error) {
    // Cleared before the first check, so the early return also leaves the list empty.
    out.clear();
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0) {
        error = "the scale factor must be a finite number above 0";
        return false;
    }
    Definitions read;
    if (!Reader(scaleFactor, error).file(root, read)) return false;
    out = std::move(read);
    return true;
}
