#pragma once

#include <map>
#include <string>

#include "base/RefPtr.h"
#include "minigames/PhysicsShapeDefs.h"

namespace engine {
class PhysicsBody;
class PhysicsShape;
class Sprite;
}  // namespace engine

// Named physics-body definitions read from shape files (see
// PhysicsShapeFile), turned into engine bodies on demand. One instance for
// the process; the definitions outlive scenes. A load is all or nothing: a
// file that fails to read changes nothing.
class PhysicsShapeCache {
public:
    using BodyDef = physics_shapes::BodyDef;
    using FixtureData = physics_shapes::FixtureData;
    using Polygon = physics_shapes::Polygon;
    using FixtureType = physics_shapes::FixtureType;

    static PhysicsShapeCache* getInstance();

    // With the director's content scale factor.
    bool addShapesWithFile(const std::string& plist);
    // Stores every body of the file, replacing definitions of the same names;
    // false (and a log line naming the file and the key) when the file is
    // missing or not in the format, and then nothing changes.
    bool addShapesWithFile(const std::string& plist, float scaleFactor);
    // The definition of `name`, else of `name` cut before its last "."
    // ("tower3.png" finds "tower3"); nullptr when neither is stored.
    BodyDef* getBodyDef(const std::string& name) const;
    // A new body built from the definition, or nullptr.
    engine::PhysicsBody* createBodyWithName(const std::string& name) const;
    // Replaces the sprite's body with a new one and sets its anchor point;
    // false, and the sprite untouched, when there is no definition.
    bool setBodyOnSprite(const std::string& name, engine::Sprite* sprite) const;

    // Empties a definition's fixtures and their polygons.
    static void safeDeleteBodyDef(BodyDef* def);
    // Drops the cached bodies a valid file names; false for a file that does
    // not read (nothing removed).
    bool removeShapesWithFile(const std::string& plist);
    bool removeAllShapes();
    static void setBodyProperties(engine::PhysicsBody* body, const BodyDef* def);
    static void setShapeProperties(engine::PhysicsShape* shape, const FixtureData* fixture);

    size_t getBodyCount() const { return body_defs_.size(); }

private:
    PhysicsShapeCache() = default;
    ~PhysicsShapeCache();
    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    BodyDef* find(const std::string& name) const;
    void drop(const std::string& name);

    std::map<std::string, engine::RefPtr<BodyDef>> body_defs_;
};
